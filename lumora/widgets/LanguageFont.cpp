/*
 * Chooses a font family by language index and replaces the family throughout a widget tree. The
 * two functions are independent: the second takes any family name.
 */
#include "widgets/LanguageFont.h"

#include <QFont>
#include <QWidget>

QString f_DialogFontFamily(int language)
{
    if (language == 1)
        return QStringLiteral("Meiryo");
    if (language == 7)
        return QStringLiteral("Microsoft Yahei");
    return QStringLiteral("Segoe UI");
}

void f_ApplyFontFamily(QWidget* root, const QString& family)
{
    // A null root is accepted and changes nothing.
    if (!root)
        return;
    const QList<QWidget*> widgets = root->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QFont current = widget->font();
        // Starts from a bare font, so only weight, slant and size are carried over, not underline,
        // for example.
        QFont font(family);
        font.setWeight(current.weight());
        font.setItalic(current.style() != QFont::StyleNormal);
        // A font given in pixels (by a style sheet) has no point size.
        if (current.pointSizeF() > 0)
            font.setPointSizeF(current.pointSizeF());
        else if (current.pixelSize() > 0)
            font.setPixelSize(current.pixelSize());
        widget->setFont(font);
    }
}
