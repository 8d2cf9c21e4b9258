// The dialog module as this system ships it: the display is off, so the
// message box shows nothing, the connect dialog opens, never cancels and
// closes, and the progress dialog is never cancelled.
#include "platform/ormadisp/ormadisp.h"

namespace {

bool g_connectShown = false;
bool g_indicShown = false;
int g_languageBase = 0;

} // namespace

extern "C" {

void PJDispErrorMessageBox(int, int, int, const char*, int)
{
}

void PjDispSetDllLanguage(int base)
{
    g_languageBase = base;
}

int PjDispOpenConnectDialog(const char*, int)
{
    g_connectShown = true;
    return 0;
}

int PjDispCheckConnectDialog(void)
{
    return 0;
}

void PjDispCloseConnectDialog(void)
{
    g_connectShown = false;
}

int PjDispOpenIndicDialog(const char*, int, int)
{
    g_indicShown = true;
    return 0;
}

int PjDispUpdateStatusIndicDialog(int, int, int)
{
    return 0;
}

int PjDispUpdateBlockIndicDialog(int blocks)
{
    if (blocks == 0xFFFF)
        g_indicShown = false;
    return 0;
}

int PjDispUpdatePathMsgIndicDialog(const char*, int)
{
    return 0;
}

int PjDispCheckIndicDialog(int* state)
{
    if (state)
        *state = g_indicShown ? 1 : 0;
    return 0;
}

int PjDispCloseIndicDialog(void)
{
    g_indicShown = false;
    return 0;
}

} // extern "C"
