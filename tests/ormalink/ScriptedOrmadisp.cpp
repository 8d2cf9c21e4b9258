// A dialog module for tests: records every call and, on request, refuses
// the connect dialog, cancels it or the progress dialog after a number of
// checks. Built as libormadisp.so in a folder of its own; the tests put it
// in place with OrmalinkDialogModuleSet and drive it through the
// ScriptedDisp* functions.
#include <cstring>
#include <map>
#include <string>

#define SCRIPTED_API extern "C" __attribute__((visibility("default")))

namespace {

struct Script
{
    int openResult = 0;
    int cancelAfterChecks = -1; // connect dialog: 1 after that many checks
    int indicCancelAfterChecks = -1; // progress dialog: -2 after that many checks
    int indicOpenResult = 0; // what PjDispOpenIndicDialog answers
    int cancelAfterBlocks = -1; // block updates answer 1 after that many
    int blockUpdates = 0;
    int lastBlocks = -1; // the last block count of an update
    int lastOpenBlocks = -1; // the block count of the last open
    int checks = 0;
    int indicChecks = 0;
    std::map<std::string, int> calls;
    int lastFunction = 0, lastResult = 0, lastOwner = 0, lastHint = 0;
    std::string lastCaption;
    int languageBase = -1;
};

Script& S()
{
    static Script script;
    return script;
}

void Count(const char* name)
{
    ++S().calls[name];
}

} // namespace

SCRIPTED_API void ScriptedDispReset()
{
    S() = Script();
}

SCRIPTED_API void ScriptedDispConfigure(int openResult, int cancelAfterChecks,
                                        int indicCancelAfterChecks)
{
    S().openResult = openResult;
    S().cancelAfterChecks = cancelAfterChecks;
    S().indicCancelAfterChecks = indicCancelAfterChecks;
}

SCRIPTED_API void ScriptedDispConfigureIndic(int openResult, int cancelAfterBlocks)
{
    S().indicOpenResult = openResult;
    S().cancelAfterBlocks = cancelAfterBlocks;
}

SCRIPTED_API int ScriptedDispLastBlocks()
{
    return S().lastBlocks;
}

SCRIPTED_API int ScriptedDispLastOpenBlocks()
{
    return S().lastOpenBlocks;
}

SCRIPTED_API int ScriptedDispCalls(const char* entry)
{
    const auto it = S().calls.find(entry);
    return it == S().calls.end() ? 0 : it->second;
}

SCRIPTED_API void ScriptedDispLastMessage(int* function, int* result, int* owner, int* hint)
{
    *function = S().lastFunction;
    *result = S().lastResult;
    *owner = S().lastOwner;
    *hint = S().lastHint;
}

SCRIPTED_API const char* ScriptedDispLastCaption()
{
    return S().lastCaption.c_str();
}
SCRIPTED_API int ScriptedDispLanguageBase()
{
    return S().languageBase;
}

SCRIPTED_API void PJDispErrorMessageBox(int function, int result, int owner, const char* caption,
                                        int lanHint)
{
    Count("PJDispErrorMessageBox");
    S().lastFunction = function;
    S().lastResult = result;
    S().lastOwner = owner;
    S().lastHint = lanHint;
    S().lastCaption = caption ? caption : "";
}

SCRIPTED_API void PjDispSetDllLanguage(int base)
{
    Count("PjDispSetDllLanguage");
    S().languageBase = base;
}

SCRIPTED_API int PjDispOpenConnectDialog(const char*, int)
{
    Count("PjDispOpenConnectDialog");
    return S().openResult;
}

SCRIPTED_API int PjDispCheckConnectDialog()
{
    Count("PjDispCheckConnectDialog");
    ++S().checks;
    return S().cancelAfterChecks >= 0 && S().checks > S().cancelAfterChecks ? 1 : 0;
}

SCRIPTED_API void PjDispCloseConnectDialog()
{
    Count("PjDispCloseConnectDialog");
}

SCRIPTED_API int PjDispOpenIndicDialog(const char*, int blocks, int)
{
    Count("PjDispOpenIndicDialog");
    S().lastOpenBlocks = blocks;
    return S().indicOpenResult;
}

SCRIPTED_API int PjDispUpdateStatusIndicDialog(int, int, int)
{
    Count("PjDispUpdateStatusIndicDialog");
    return 0;
}

SCRIPTED_API int PjDispUpdateBlockIndicDialog(int blocks)
{
    Count(blocks == 0xFFFF ? "PjDispUpdateBlockIndicDialog(end)" : "PjDispUpdateBlockIndicDialog");
    if (blocks == 0xFFFF)
        return 0;
    S().lastBlocks = blocks;
    ++S().blockUpdates;
    return S().cancelAfterBlocks >= 0 && S().blockUpdates > S().cancelAfterBlocks ? 1 : 0;
}

SCRIPTED_API int PjDispUpdatePathMsgIndicDialog(const char*, int)
{
    Count("PjDispUpdatePathMsgIndicDialog");
    return 0;
}

SCRIPTED_API int PjDispCheckIndicDialog(int* state)
{
    Count("PjDispCheckIndicDialog");
    *state = 0;
    ++S().indicChecks;
    return S().indicCancelAfterChecks >= 0 && S().indicChecks > S().indicCancelAfterChecks ? -2 : 0;
}

SCRIPTED_API int PjDispCloseIndicDialog()
{
    Count("PjDispCloseIndicDialog");
    return 0;
}
