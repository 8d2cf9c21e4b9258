/*
 * Ormalink: the projector control interface for programs. A caller opens a
 * connection on a serial port, a LAN address or a USB projector, gets back
 * a handle, runs commands on it and closes it. Frames travel through
 * Ormawire (libormawire.so); error messages and the connect dialog come
 * from the dialog module libormadisp.so, loaded at first use by full path
 * from the folder this library lies in (never through the library search
 * path).
 *
 * Every export is a plain C function with 32-bit integer arguments and
 * results and caller-owned buffers. One thread at a time calls the library;
 * the waits of a transaction run on the caller's thread and call the idle
 * callback (PJSetIdleCallback) between polls.
 *
 * A handle is the index of the device in Ormawire's device table (0..255).
 * Per-handle values (results, tick counts) are kept for 0..2047.
 *
 * Result codes (0 or more is success; PJCommDevOpen returns the handle):
 *   -1  connecting; the device failed; the device table is full on open;
 *       a LAN recovery ran out of time
 *   -2  bad or closed handle; no open device; port not found; the device
 *       reported a receive failure of its own
 *   -3  answer time-out; port or USB projector in use; device already open
 *   -4  sending failed; the socket layer failed to start
 *   -5  receiving failed; no socket could be created
 *   -6  binding the socket failed
 *   -7  the address was not resolved
 *   -8  other communication failure
 *   -9  bad argument; waiting for LAN data failed
 *   -10 bad device index or unregistered device; the port refused a
 *       control-line change; a kind other than 0, 1, 2 on open
 *   -12 the device name was refused (longer than 255 characters)
 *   -13 no USB projector found        -14 bad USB number
 *   -15, -16 failures of the conversion module
 *   -17 the connect dialog failed or its open was refused
 *   -21 the dialog module or one of its entry points is missing
 *   -22 the conversion module or one of its entry points is missing
 *   -99 cancelled
 *   -100 .. -190 error answer of the projector, by error class e and
 *       detail d: e 0: -100 - d (d 0..8, else -109); e 1: -110 - d (0..8,
 *       else -119); e 2: -120 - d (0..18, else -139); e 3: -140 - d (0..8,
 *       else -149); e 4: -150 - d (0..8, else -159); e 5: -160 - d (0..8,
 *       else -169); e 6: -179; e 7: -189; other classes, or an error answer
 *       whose data length is not 2: -190
 *   -111 also: the projector refused the input selection
 *   -199 Ormawire's device list is invalid
 *
 * Answer buffers passed to the command exports hold ORMALINK_ANSWER_SIZE
 * (4104) bytes.
 */
#ifndef ORMALINK_H
#define ORMALINK_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ORMALINK_API __attribute__((visibility("default")))
#else
#define ORMALINK_API
#endif

/* Size of an answer buffer, bytes. */
#define ORMALINK_ANSWER_SIZE 4104
/* Longest frame a command sends, bytes. */
#define ORMALINK_FRAME_MAX 4101

/* Device kinds of PJCommDevOpen. */
#define ORMALINK_KIND_SERIAL 0
#define ORMALINK_KIND_LAN 1
#define ORMALINK_KIND_USB 2

/* ---- Connections ----------------------------------------------------- */

/* Opens a connection.
 *   serial: name "COMn" (the library puts "\\.\" in front unless it is
 *           there), parameter the speed in bit/s as decimal text;
 *   LAN:    name a dotted IPv4 text or a host name (a dotted text of four
 *           decimal numbers 0..255 loses its leading zeros:
 *           "192.168.001.010" connects to 192.168.1.10), parameter the TCP
 *           port as decimal text;
 *   USB:    name "USB" followed by the USB number (1 or more).
 * wait non-zero: a LAN open blocks until the connection is made or failed;
 * zero: the connect runs in the background and the handle comes back at
 * once with its result -1 (PJCommDevCheckOpenStatus tells when it is open).
 * Returns the handle (0 or more) or a result code (-10 another kind, -12
 * name too long, -2 port not found, -3 in use, -7 not resolved, -8
 * connection failed, -13, -14 USB). A connection whose open failed stays
 * until the next PJCommDevOpen, which removes it. */
ORMALINK_API int PJCommDevOpen(int kind, const char* name, const char* parameter, int wait);

/* 0 open; -1 still connecting; another result code when the connect failed
 * (the handle's result then becomes -2). */
ORMALINK_API int PJCommDevCheckOpenStatus(int handle);

/* As PJCommDevCheckOpenStatus, but for a LAN connect still running in the
 * background it waits for the connect, polling every 400 ms, and shows the
 * dialog module's connect dialog after delayMs; a reset connection is
 * retried at the LAN recovery wait. -17 the dialog failed or was refused;
 * -21 the dialog module or an entry point is missing; -99 the user
 * cancelled, or the handle was closed meanwhile. */
ORMALINK_API int PJCommDevCheckOpenStatusDialog(int handle, int delayMs);

/* Closes and unregisters the connection. 0; -1 not registered or bad
 * index; -2 not open; -3 closing or unregistering failed. */
ORMALINK_API int PJCommDevClose(int handle);

/* Serial control lines: on 1 sets, 0 clears. 0; -9 another value (the port
 * is not touched); -10 the port refused; -1 not open; -2 other failure. */
ORMALINK_API int PJCommDevSetDTR(int handle, int on);
ORMALINK_API int PJCommDevSetRTS(int handle, int on);

/* Closes the progress dialog if shown and unloads the modules the library
 * loaded. Returns 0. The library does the same when it is unloaded. */
ORMALINK_API int PJExitProcDll(void);

/* The callback the library (and Ormawire beneath it) calls while it waits,
 * so that the caller can keep its windows alive. It must not start another
 * command; it may close the handle a PJCommDevCheckOpenStatusDialog waits
 * on. NULL removes it. Returns 0. */
typedef void (*OrmalinkIdleCallback)(void* context);
ORMALINK_API int PJSetIdleCallback(OrmalinkIdleCallback callback, void* context);

/* ---- Any command ----------------------------------------------------- */

/* Sends frame (length 1..4101 bytes, checksum included, sent unchanged) to
 * the handle, or with -1 to every open device. With an answer buffer
 * (4104 bytes) it waits for the answer whose class is the sent class | 20h
 * (or an error answer, class | A0h) and whose code is the sent code,
 * resending on serial and USB lines and reconnecting LAN connections, and
 * copies the whole answer frame to answer and its length to *answerLength
 * (0 when nothing came; an error answer is copied too). Without an answer
 * buffer it only sends. A result code; -9 for a null frame or a length
 * outside 1..4101. */
ORMALINK_API int PJAnyCommand(int handle, const unsigned char* frame, int length,
                              unsigned char* answer, int* answerLength);

/* Sends bytes (1..4101, such as a text command) unchanged and, with an
 * answer buffer (4104 bytes), returns the raw reply: every byte received
 * until idleMs (below 0: 50) pass without another, at most 4104 bytes, not
 * decoded. A result code; -9 as PJAnyCommand. */
ORMALINK_API int PJAnyCommandEx(int handle, const unsigned char* bytes, int length,
                                unsigned char* answer, int* answerLength, int idleMs);

/* ---- Settings -------------------------------------------------------- */

/* The answer time-out of every device kind, ms. 0; -1 below 0. */
ORMALINK_API int PJCommDevSetAckTimeout(int ms);
/* Answer time-out and resend count of one kind (0 serial, 1 LAN, 2 USB); a
 * negative ms or count leaves that value. 0; -1 another kind. */
ORMALINK_API int PJCommDevSetAckTimeoutAndReSendCount(int kind, int ms, int count);
/* The resend count of every kind, 0..99. 0; -1 outside. */
ORMALINK_API int PJSetCommDevReSendCounter(int count);
/* LAN recovery: reconnections after a failure (1..99) and the wait before
 * each (ms, 0 or more). 0; -9 outside (nothing changes). */
ORMALINK_API int PJSetLanRecoveryParameter(int count, int waitMs);
/* The result of the last operation on the handle (-2 before any); -2 for a
 * handle outside 0..2047. */
ORMALINK_API int PJGetFunctionResult(int handle);
/* Tick count (ms) of the handle's last transaction or open; 0 outside
 * 0..2047. */
ORMALINK_API int PJGetConnectLogTime(int handle);
/* The device's system error (for instance 10054 after the projector reset
 * a LAN connection). 10000 names the most recently opened connection;
 * -1 sets every open device's result to -2 and returns -2. */
ORMALINK_API int PJCommDevGetLastError(int handle);
/* Error message display: on 1 on, other off; owner value and caption (at
 * most 300 characters, NULL for none) are passed to the message box.
 * 0; -1 the dialog module cannot be loaded (the display stays off). */
ORMALINK_API int PJCommDevSetErrorMessageDisplay(int on, int owner, const char* caption);
/* remove 0 adds a result code to the no-message list (at most 256 codes),
 * other values remove it. Returns 0. */
ORMALINK_API int PJCommDevSetNoErrorMessage(int code, int remove);
/* Message language 0..6. 0; -9 another language; -21 the dialog module or
 * its entry point is missing. */
ORMALINK_API int PJSetDllLanguage(int language);

/* USB projector list, forwarded to Ormawire (_USBStart and so on). */
ORMALINK_API int USBStart(void);
ORMALINK_API int USBConnectPjGet(void);
ORMALINK_API int USBConnectPjUpdate(void);
ORMALINK_API int USBConnectPjChangeCheck(void);
/* No effect; returns -1. */
ORMALINK_API int Demo_USBPjCountSet(int count, int flags);

/* ---- Warp light table ------------------------------------------------ */

/* Set-up for CalcWpLightTable: panelFlag non-zero selects the wide clamp
 * limits (-2048..6128 for X and Y; else X -1024..3068, Y -1024..3071),
 * dotSpacing the node spacing in panel pixels (16, 32, 64 or 128), gridH
 * columns by gridV rows of nodes. Returns 0.
 * Limits the caller keeps (not checked): gridH <= 257, gridV <= 137,
 * (gridH - 1) * dotSpacing <= 4096, (gridV - 1) * dotSpacing <= 2176, at
 * least two nodes each way. */
ORMALINK_API int CalcWpLightTableInit(int panelFlag, int dotSpacing, int gridH, int gridV);

/* xValues and yValues hold gridH * gridV node positions in panel pixels,
 * in row order (index gy * gridH + gx), X increasing along each row and Y
 * down each column. Both are overwritten with the table: for each regular
 * position (gx * dotSpacing, gy * dotSpacing) the position of the
 * uncorrected image that the correction carries there. Returns 0. Uses
 * fixed tables of the library: one calculation at a time. */
ORMALINK_API int CalcWpLightTable(float* xValues, float* yValues);

#ifdef __cplusplus
}
#endif

#endif /* ORMALINK_H */
