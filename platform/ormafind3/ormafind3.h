#ifndef ORMAFIND3_H
#define ORMAFIND3_H

/* Ormafind3: the projector search-and-select dialog the correction tool
 * loads at run time (libormafind3.so beside the program). The dialog
 * searches the LAN with the UDP projector search (port 5320), lists the
 * projectors that answer and reports through the callback:
 *   2000  a projector was chosen; data is the result block (below), valid
 *         until the next call into the module
 *   2001  the dialog was cancelled, 2002 closed
 *   2003  help was asked for (the dialog waits for ConnectSelectRestart)
 *   2004  a search started, 2005 it ended (the dialog goes on)
 * flag is 0 for every event to act on.
 *
 * Result block: bytes 152..155 the number of entries (u32), from byte 156
 * 2000 entries of 128 bytes: 0..31 the projector's name, 32..95 its dotted
 * address (zero-ended), 104..107 the selectable flag (entry 0, the chosen
 * projector, is selectable). Handles and addresses are pointer-sized.
 * Results: 0 for failure, not 0 for success, unless noted. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*ConnectSelectCallbackFunction)(int32_t event, int32_t flag, const void* data,
                                              int32_t reserved1, int32_t reserved2);

/* hostWindow is the tool's QWidget* that owns the dialog; language 0
 * Japanese, 7 Chinese, 1 default; adapters is ignored (the module reads the
 * interfaces itself). Returns the handle, 0 on failure. */
intptr_t ConnectSelectCreate(int32_t option, intptr_t hostWindow, int32_t language,
                             intptr_t adapters);
int32_t ConnectSelectSetApplication(intptr_t handle, int32_t value);
/* record: u32 flag (1 not in demo mode), then the current address text. */
int32_t ConnectSelectSetLastPJ(intptr_t handle, const void* record);
int32_t ConnectSelectStart(intptr_t handle, ConnectSelectCallbackFunction callback);
int32_t ConnectSelectRestart(intptr_t handle, int32_t mode);
int32_t ConnectSelectDestroy(intptr_t handle);

/* Tests: the UDP port of the search (default 5320) and the time a search
 * waits for answers in ms (default 1000). */
void Ormafind3SetSearch(int32_t port, int32_t waitMs);

#ifdef __cplusplus
}
#endif

#endif
