#pragma once

#include <QList>
#include <QStringList>
#include <QVector>

#include "warpline/model/Qmsmsg.h"

// A scripted prompt: records every box and answers from a script (the box's
// default answer once the script is used up); file dialogs answer from
// their own script (a cancel once it is used up) and are recorded with the
// control's values as shown. Texts read "<n>". Installs itself for its
// lifetime.
class PromptRecorder : public Qmsmsg::Prompt {
public:
    PromptRecorder() { Qmsmsg::SetPrompt(this); }
    ~PromptRecorder() override { Qmsmsg::SetPrompt(nullptr); }
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    Qmsmsg::Answer Show(const Qmsmsg::Box& box) override
    {
        boxes.append(box);
        return answers.isEmpty() ? box.defaultAnswer : answers.takeFirst();
    }

    // The text numbers of the boxes shown, in order (0 for a literal text).
    QVector<quint32> TextNumbers() const
    {
        QVector<quint32> numbers;
        for (const Qmsmsg::Box& box : boxes)
            numbers.append(box.textNumber);
        return numbers;
    }

    QString ShowFileDialog(Qmsmsg::FileDialogKind kind, Qmsmsg::FileDialogControl& control) override
    {
        dialogKinds.append(kind);
        dialogs.append(control);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }

    QString Text(quint32 textNumber) const override
    {
        return QStringLiteral("<%1>").arg(textNumber);
    }

    void Clear()
    {
        boxes.clear();
        dialogs.clear();
        dialogKinds.clear();
    }

    QList<Qmsmsg::Box> boxes;
    QList<Qmsmsg::Answer> answers;
    QList<Qmsmsg::FileDialogControl> dialogs;
    QList<Qmsmsg::FileDialogKind> dialogKinds;
    QStringList fileAnswers;
};
