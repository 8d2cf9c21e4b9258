/*
 * Ormadisp: the entry points of the dialog module that Ormalink loads at
 * run time (libormadisp.so in Ormalink's folder). Plain C functions,
 * looked up by name.
 */
#ifndef ORMADISP_H
#define ORMADISP_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ORMADISP_API __attribute__((visibility("default")))
#else
#define ORMADISP_API
#endif

/* Shows the message of an export's result (function number, result, the
 * caller's owner value and caption, 1 when the failure may come from the
 * LAN). */
ORMADISP_API void PJDispErrorMessageBox(int function, int result, int owner, const char* caption,
                                        int lanHint);
/* Message base of the language: 0, 4000, 8000 ... 24000. */
ORMADISP_API void PjDispSetDllLanguage(int base);

/* Connect dialog: 0 shown, -2 refused, another value failure. */
ORMADISP_API int PjDispOpenConnectDialog(const char* address, int port);
/* 1 when the user cancelled. */
ORMADISP_API int PjDispCheckConnectDialog(void);
ORMADISP_API void PjDispCloseConnectDialog(void);

/* Progress dialog of transfers. Open: -2 it failed to open. */
ORMADISP_API int PjDispOpenIndicDialog(const char* path, int blocks, int startTick);
/* -1 or 1 cancelled, else 0. */
ORMADISP_API int PjDispUpdateStatusIndicDialog(int state, int value1, int value2);
/* Blocks sent, 0xFFFF for the end; -1 or 1 cancelled. */
ORMADISP_API int PjDispUpdateBlockIndicDialog(int blocks);
ORMADISP_API int PjDispUpdatePathMsgIndicDialog(const char* text, int value);
/* Writes the dialog's state; -2 cancel pressed. */
ORMADISP_API int PjDispCheckIndicDialog(int* state);
/* 1 when the user had cancelled. */
ORMADISP_API int PjDispCloseIndicDialog(void);

#ifdef __cplusplus
}
#endif

#endif /* ORMADISP_H */
