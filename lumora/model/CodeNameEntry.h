#pragma once

#include <QString>

// One choice of a model's list of choices (an input terminal, a picture
// preset, a lamp mode, ...): the projector's code and the name shown for it.
class CCodeNameEntry
{
public:
    // The entry stands for the projector value: its code, or its sub-code
    // where it has one.
    bool Matches(int code) const { return m_nCode == code || (m_bHasSubCode && m_nSubCode == code); }

    // The projector's code for this choice.
    int m_nCode = 0;
    // The name shown (the profile's name in the interface language, or a
    // translated built-in name).
    QString m_strName;
    // The profile's first-language name, kept only where the table reader
    // asks for it.
    QString m_strBaseName;
    // Made from built-in names rather than read from Profile.ini.
    bool m_bBuiltIn = false;
    // The entry also answers to m_nSubCode.
    bool m_bHasSubCode = false;
    int m_nSubCode = 0;
    // The choice is offered in the user interface.
    bool m_bShow = true;
};
