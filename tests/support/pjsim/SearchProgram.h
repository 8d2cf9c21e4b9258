#pragma once

#include <QCoreApplication>

namespace pjsim {

// pjsim --search: the program's search mode (SearchProgram.cpp).
bool IsSearchProgram(const QStringList& arguments);
int RunSearchProgram(QCoreApplication& app);

} // namespace pjsim
