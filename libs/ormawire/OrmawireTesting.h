/*
 * Hooks for the tests of Ormawire: not part of the library's interface,
 * exported only so that tests can run the fixed waits in milliseconds and
 * look at values the operating system does not show.
 */
#ifndef ORMAWIRE_TESTING_H
#define ORMAWIRE_TESTING_H

#include "libs/ormawire/ormawire.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The entries of the internal timing table, milliseconds. */
enum OrmawireTimingEntry {
    ORMAWIRE_T_IDLE = 0, /* frame-mode gap that ends a collection (300) */
    ORMAWIRE_T_SEND_QUEUE, /* wait for an empty output queue (10) */
    ORMAWIRE_T_LAN_RECEIVE, /* wait for readable data on a socket (10) */
    ORMAWIRE_T_CANCEL_SLEEP, /* pause after shutting a connect down (200) */
    ORMAWIRE_T_CONNECT, /* give up a TCP connect (21000) */
    ORMAWIRE_T_SEARCH_WAIT, /* default wait of the search (1000) */
    ORMAWIRE_T_USB_START_POLL, /* poll while a reader starts (5) */
    ORMAWIRE_T_WRITE_4800, /* serial write time-outs by speed */
    ORMAWIRE_T_WRITE_9600,
    ORMAWIRE_T_WRITE_19200,
    ORMAWIRE_T_WRITE_38400,
    ORMAWIRE_T_COUNT
};

/* Sets one entry; returns its previous value (-1 for an unknown entry). */
ORMAWIRE_API int OrmawireTimingSet(int entry, int ms);
/* Restores every entry to its default. */
ORMAWIRE_API void OrmawireTimingReset(void);
/* The serial write time-out kept for the device, ms (0: none); -1 for an
 * index outside 0..255. */
ORMAWIRE_API int OrmawireWriteTimeoutGet(int index);

/* The USB settings as DvtUsb.ini in the working folder gives them (the
 * defaults for a missing file or key): VID, UsagePage, Usage, ReportID and
 * Read_Wait, each 0..65535. Reads the file each time. */
ORMAWIRE_API void OrmawireUsbSettingsGet(unsigned* vid, unsigned* usagePage, unsigned* usage,
                                         unsigned* reportId, unsigned* readWait);

#ifdef __cplusplus
}
#endif

#endif /* ORMAWIRE_TESTING_H */
