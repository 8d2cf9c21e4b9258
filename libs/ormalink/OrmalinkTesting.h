/*
 * Hooks for the tests of Ormalink: not part of the library's interface,
 * exported only so that tests can run the fixed waits in milliseconds, put
 * a scripted dialog module in place and look at internal tables.
 */
#ifndef ORMALINK_TESTING_H
#define ORMALINK_TESTING_H

#include "libs/ormalink/ormalink.h"

#ifdef __cplusplus
extern "C" {
#endif

enum OrmalinkTimingEntry {
    ORMALINK_T_DIALOG_POLL = 0, /* poll of the connect dialog wait (400) */
    ORMALINK_T_RECOVERY_POLL, /* poll of a LAN recovery (250) */
    ORMALINK_T_RECOVERY_RETRY, /* sleep while a retry waits its turn (100) */
    ORMALINK_T_TARGET_WAIT, /* wait for a connecting handle (50) */
    ORMALINK_T_EXIT_WAIT, /* wait after closing the progress dialog (500) */
    ORMALINK_T_LOGO_POLL, /* wait between busy block-status polls of a logo (1000) */
    ORMALINK_T_WATCH_POLL, /* poll of a stopping directory watch (100) */
    ORMALINK_T_COUNT
};

/* Sets one entry; returns its previous value (-1 for an unknown entry). */
ORMALINK_API int OrmalinkTimingSet(int entry, int ms);
/* Restores every entry to its default. */
ORMALINK_API void OrmalinkTimingReset(void);

/* Loads the dialog module from path from now on (NULL: libormadisp.so
 * beside the library again); a loaded module is unloaded first. */
ORMALINK_API void OrmalinkDialogModuleSet(const char* path);

/* Loads the conversion module from path from now on (NULL: libormaconv.so
 * beside the library again); a loaded module is unloaded first. */
ORMALINK_API void OrmalinkConversionModuleSet(const char* path);

/* The result code of an Ormawire error number, as opening and checking a
 * connection use it. */
ORMALINK_API int OrmalinkWireResult(int wireError);

/* The connection table: the number of connections; with position 0..count-1
 * also that connection's handle, kind and closing flag. */
ORMALINK_API int OrmalinkConnectionGet(int position, int* handle, int* kind, int* closing);

/* The segment spline of the light table: n knots x (increasing) with
 * values y; writes n - 1 records (one when n < 2) of four doubles a, b, c,
 * d into records and returns their number. Only the first 257 knots are
 * used. */
ORMALINK_API int CalcSplineSegments(const double* x, const double* y, int n, double* records);

#ifdef __cplusplus
}
#endif

#endif /* ORMALINK_TESTING_H */
