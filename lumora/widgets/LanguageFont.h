#pragma once

#include <QString>

class QWidget;

// The font family of a user-interface language index for Lumora's dialogs:
// "Meiryo" for 1, "Microsoft Yahei" for 7, "Segoe UI" for every other index.
QString f_DialogFontFamily(int language);

// Gives every descendant widget of root (not root itself) a font of that
// family with the widget's own size (fractions and pixel sizes kept),
// weight and italic setting.
void f_ApplyFontFamily(QWidget* root, const QString& family);
