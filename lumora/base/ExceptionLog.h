#pragma once

#include <exception>

// Every public entry point of Lumora catches what escapes it and reports it
// to the debug log in one fixed form, so that one faulty projector reply or
// file cannot end the program.
void f_LogException(const std::exception& e);
void f_LogUnknownException();

// Catch clauses that log and swallow; the statement after them returns the
// entry point's neutral value.
#define LUMORA_CATCH_AND_LOG                                                   \
    catch (const std::exception& lumoraCaught) { f_LogException(lumoraCaught); } \
    catch (...) { f_LogUnknownException(); }

// Catch clauses for constructors: log, then pass the exception on.
#define LUMORA_CATCH_LOG_RETHROW                                               \
    catch (const std::exception& lumoraCaught) { f_LogException(lumoraCaught); throw; } \
    catch (...) { f_LogUnknownException(); throw; }
