#pragma once

#include <QList>
#include <QVector>

#include "warpline/model/Qmsmsg.h"

// A scripted prompt: records every box and answers from a script (the box's
// default answer once the script is used up). Installs itself for its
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

    void Clear() { boxes.clear(); }

    QList<Qmsmsg::Box> boxes;
    QList<Qmsmsg::Answer> answers;
};
