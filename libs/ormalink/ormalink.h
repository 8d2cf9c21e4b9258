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

/* ---- Command exports ------------------------------------------------- */
/*
 * One export per projector command. Each sends its command with the
 * device kind's answer time-out, waits for the answer and copies fields of
 * it into the caller's outputs; outputs are written only on success, and a
 * null output is one the caller does not want. Handle -1 addresses every
 * open device, except where an export says "not -1": there -1 gives -2 and
 * every open device's result becomes -2. Bytes an answer does not hold
 * read as 0. Each reports its result to the message hook under its
 * function number (none for the four marked so).
 */

/* on 1 on, any other value off. */
ORMALINK_API int PJSetPower(int handle, int on);
/* Selects input terminal input; -111 when the projector refuses it. */
ORMALINK_API int PJSetInput(int handle, int input);
ORMALINK_API int PJSetPictureMute(int handle, int on);
ORMALINK_API int PJSetSoundMute(int handle, int on);
ORMALINK_API int PJSetOsdMute(int handle, int on);
/* Sets the adjustment value b1 b2 b3 to value (16 bits); -149 the value is
 * not available. */
ORMALINK_API int PJSetGain(int handle, int b1, int b2, int b3, int value);

/* Not -1. Power status, input, picture mute, sound mute, on-screen mute
 * (the last from the newer status byte on newer projectors). */
ORMALINK_API int PJGetStatus(int handle, int* power, int* input, int* pictureMute, int* soundMute,
                             int* osdMute);
/* Not -1. Three running flags; flag4 (optional) costs one more command. */
ORMALINK_API int PJGetRunningStatus(int handle, int* flag1, int* flag2, int* flag3, int* flag4);
/* Not -1. Adjustment value b1 b2: current, upper and lower limit, and
 * whether it may be adjusted. -149 the value is not available. */
ORMALINK_API int PJGetGain(int handle, int b1, int b2, short* current, short* upper, short* lower,
                           int* adjustable);
/* Not -1. As PJGetGain with the step and default value of newer
 * projectors. */
ORMALINK_API int PJGetGain2(int handle, int b1, int b2, short* current, short* upper, short* lower,
                            int* adjustable, int* step, short* defaultValue);
/* Not -1. Hour meters: usage, three further meters and, on projectors
 * that keep a usage limit, the life left in percent, 100 - 100 x usage /
 * limit, at least -10 (remaining needs usage). */
ORMALINK_API int PJGetHourMeter(int handle, int* usage, int* meter2, int* meter3, int* meter4,
                                int* remaining);
/* Not -1. info15 15 bytes, record2 and record3 7 bytes each. */
ORMALINK_API int PJGetSourceInformation(int handle, unsigned char* info15, unsigned char* record2,
                                        unsigned char* record3, int* horizontalSign,
                                        int* verticalSign, int* sourceKind, int* flags);
/* Not -1. info15 15 bytes; each text buffer at least
 * ORMALINK_SOURCE_TEXT_SIZE (17) bytes. */
#define ORMALINK_SOURCE_TEXT_SIZE 17
ORMALINK_API int PJGetSourceInformation2(int handle, int source, unsigned char* info15, char* text1,
                                         char* text2, char* text3);
/* Not -1. status12: 12 bytes. */
ORMALINK_API int PJGetErrorStatus(int handle, unsigned char* status12);
/* Not -1. record48: 48 bytes (required: null gives -9). */
ORMALINK_API int PJGetPjSettingInformation(int handle, unsigned char* record48);

/* Text and byte buffers of the reads below hold ORMALINK_TEXT_SIZE (256)
 * bytes: at most 255 bytes of the answer are copied and a 0 byte follows
 * them. A null buffer sends nothing and gives 0. */
#define ORMALINK_TEXT_SIZE 256
ORMALINK_API int PJGetInputTerminalInformation(int handle, unsigned char* buffer);
/* Name of terminal x of group y; -9 when the projector has none. */
ORMALINK_API int PJGetInputTerminalName(int handle, int x, int y, char* text);
/* Not -1. -101 the projector keeps no name. */
ORMALINK_API int PJGetProjectorName(int handle, char* text);
/* name at most 48 characters (-10 longer, -9 null); -11 and -10 the
 * projector refused it. */
ORMALINK_API int PJSetProjectorName(int handle, const char* name);

/* Not -1. Six usage values; value5 (optional) is the alarm time (360000
 * where the projector keeps none; -1 in value4 and value5 where it does
 * not tell). */
ORMALINK_API int PJGetUsageInformation(int handle, int* value1, int* value2, int* value3,
                                       int* value4, int* value5, int* value6);
/* Not -1. permission: a text (null for none); -9 the projector refused. */
ORMALINK_API int PJGetLogoAuthority(int handle, const char* permission);
/* Not -1. control 0..3 (-9 else); -10 the projector has no viewer, -11 it
 * refused. No function number. */
ORMALINK_API int PJSetViewerControl(int handle, int control);
/* Not -1. control 0..4 (-9 else). No function number. */
ORMALINK_API int PJSetImageSensorControl(int handle, int control);
/* Not -1. state: one byte (required: null gives -9). No function number. */
ORMALINK_API int PJGetImageSensorInformation(int handle, unsigned char* state);
/* Not -1. number 0..255 (-9 else); width, height and picture (972 bytes of
 * the answer frame) required (null gives -9). No function number. */
ORMALINK_API int PJGetImageSensorPicture(int handle, int number, short* width, short* height,
                                         unsigned char* picture972);
/* Not -1. lamp 0 or 1 (-9 else): three lamp times. */
ORMALINK_API int PJGetLampTimeInformation(int handle, int lamp, int* value1, int* value2,
                                          int* value3);
/* Not -1. available becomes 1 when the projector shows test patterns (left
 * as it was otherwise). */
ORMALINK_API int PJGetTestPatternInformation(int handle, int* available);

/* ---- Logo upload ------------------------------------------------------ */

/* Checks an image file (bmp, jpeg, jpg, gif, png; path at most 256
 * characters) against the projector and announces it. Not -1. Returns the
 * number of 1024-byte blocks (more than 0) or: -10 no such file (or null
 * path), -11 cannot be opened, -12 no or an unknown extension, -13 the
 * projector refused, -14 path too long, -15 the file is empty, -19, -20,
 * -21 JPEG, GIF, PNG not supported, or a transaction result. */
ORMALINK_API int PJInitLogo(int handle, const char* path);
/* Sends the prepared logo: one block per call when oneBlock is non-zero,
 * else all. Returns the blocks still to send (0: completed) or: -11, -15
 * the file, -16 a block, its status or the sum refused, -17 the projector
 * is busy, -18 no upload prepared, -159, or a transaction result. After a
 * failure the next call resumes at the first unsent block. */
ORMALINK_API int PJSetLogo(int oneBlock);

/* ---- PC viewer ------------------------------------------------------- */

/* Sends an image file to the projector's viewer through the conversion
 * module (libormaconv.so beside the library). Not -1.
 *   mode 0 all blocks, 1 one block per call, 2 cancel, 3 and 4 as 0 and 1
 *        even when the projector has the file already;
 *   showAfter non-zero: show the picture when it is there;
 *   slot 0..3; dialog 0 none, 1 progress dialog closed at the end, 2 left
 *        open.
 * Returns the blocks still to send (more than 0), 0 done, or: -3 no
 * matching answer to a block, -9 bad argument, -10 empty path, -11 the
 * file cannot be opened, -14 full path of 256 characters or more, -12,
 * -15, -16 conversion failures (-16 also: the image cannot be fitted),
 * -17 the progress dialog failed, -18, -19 the projector refused the file,
 * -20 no viewer, -21 dialog module, -22 conversion module missing, -99
 * cancelled, -160 the show was not confirmed. A call for the same handle,
 * path and slot after a failure or with blocks left resumes. */
ORMALINK_API int PJSetPcViewerFile(int handle, const char* path, int mode, int showAfter, int slot,
                                   int dialog);
/* Not -1. The four values of the viewer (3 and 4: largest width and
 * height); -20 no viewer (the values are written all the same). */
ORMALINK_API int PJGetPcViewerInformation(int handle, unsigned short* value1,
                                          unsigned short* value2, unsigned short* value3,
                                          unsigned short* value4);
/* Not -1. Clears the viewer's cache; -20 no viewer. */
ORMALINK_API int PJClearPcViewerCacheFile(int handle);
/* Data bytes per block of the next transfers, 1..4000 (low 16 bits;
 * default 4000). 0; -1 outside. */
ORMALINK_API int PJSetPcViewerBlockSize(int size);

/* Window capture through the conversion module (-22 when it or the entry
 * point is missing): window an X11 window id (0: the whole screen),
 * width and height the largest size of the image (0: as grabbed), format
 * 0 JPEG, 1 BMP, 2 PNG, path the file written. */
ORMALINK_API int PJCaptureWindow(int window, int width, int height, int format, const char* path);
/* status: 0 nothing captured yet, 1 the last capture was written, -1 it
 * failed. */
ORMALINK_API int PJCheckCaptureStatus(int* status);
/* JPEG quality 1..100 of conversions and captures (-9 else). */
ORMALINK_API int PJSetImageQuality(int quality);

/* The progress dialog of the dialog module. -21 the module or one of its
 * six progress entry points is missing; -9 and -14 a path that cannot be
 * made full or is 256 characters or longer. */
ORMALINK_API int PJCommDevOpenPcViewerDialog(const char* path);
ORMALINK_API int PJCommDevClosePcViewerDialog(void);
/* kind 0..3 (-9 else); -1 no dialog open; -99 cancelled. */
ORMALINK_API int PJCommDevSetPcViewerDialogProcessMessage(int kind);
ORMALINK_API int PJCommDevCheckPcViewerDialog(int* state);
/* value non-zero: text is a path, made full first. */
ORMALINK_API int PJCommDevSetPcViewerDialogMessage(const char* text, int value);
/* -1 once after cancel was pressed, else 0. */
ORMALINK_API int PJCommDevIsDialogCancel(void);

/* ---- Folder services -------------------------------------------------- */

/* Size of one record of GetSearchFolderFiles. A record: byte 0 1 file, 0
 * folder; bytes 4..263 the name, 0-terminated; 264 size (64 bits, little
 * endian); 272 the modification time in local time as
 * "yy/mm/dd hh:mm:ss"; 292 the same in 100 ns units since 1601 (UTC, 64
 * bits). */
#define ORMALINK_FOLDER_RECORD_SIZE 300
/* Lists the files and folders of path (names beginning with "." are
 * hidden and left out, as are devices, sockets and pipes). The number of
 * entries; -9 null path; -1 the folder cannot be read; -11 out of memory. */
ORMALINK_API int SearchFolderFiles(const char* path);
/* Copies the entries of the last listing (count x 300 bytes) into buffer
 * once. 0; -1 no listing ready; -9 null buffer. */
ORMALINK_API int GetSearchFolderFiles(void* buffer);
/* command 0 starts watching path (withSubfolders: the whole subtree),
 * adding 1 to *counter at every change; a running watch is replaced.
 * 1 stops it. 2: 1 running, 2 not. Start: 0; -9 null counter; -1 the watch
 * cannot be set up. Other commands -9. The counter must stay valid until
 * the watch is stopped. */
ORMALINK_API int PJNoticeDirectoryChange(int command, const char* path, int withSubfolders,
                                         int* counter);
/* Copies the file version of one of this system's binaries (the version
 * record its build compiled in) into buffer of ORMALINK_TEXT_SIZE (256)
 * bytes: at most 255 characters and a 0 byte. 0; -1 null argument or out
 * of memory; -2 the file has no version record. */
ORMALINK_API int PJGetFileVersion(const char* fileName, char* buffer);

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
