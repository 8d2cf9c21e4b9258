/*
 * Ormawire: carries projector command frames over serial lines, TCP
 * connections and USB HID devices.
 *
 * Every export is a plain C function with 32-bit integer arguments and
 * results and caller-owned buffers. Failures are negative results of the
 * export itself or positive error numbers stored per device (see below).
 * The library keeps no lock around its tables: one thread at a time calls
 * it. Only the LAN worker and the USB readers run on threads of their own.
 *
 * Devices live in a table of 256 entries; the index (0..255) is the handle
 * every other export takes. A received frame is queued per projector in a
 * machine table of 256 rows; a row is addressed from outside as 1000 + row.
 * "Target" below: 0..255 a device index, 1000..1255 a machine row, -1 every
 * device (only where said). Device and row arguments are taken as signed
 * 16-bit values.
 *
 * Projector frame (all fields bytes):
 *   0 class, 1 code, 2 projector id (255: every projector),
 *   3 high nibble model code, low nibble bits 8..11 of the data length,
 *   4 bits 0..7 of the data length, 5.. the data (0..4095 bytes),
 *   last the checksum: the sum of all bytes before it, modulo 256.
 *
 * Error numbers stored per device (OpenDevice, OpenDeviceStsCheck):
 *   1000 opening a serial port failed (other reason) or an unlisted line error
 *   1001 serial port not found            1002 serial port in use or denied
 *   1003 setting the queue sizes failed   1004 reading the settings failed
 *   1005 purging the port failed          1006 writing the settings failed
 *   1007 reading the time-outs failed     1008 writing the time-outs failed
 *   1009 closing a socket failed
 *   1010 mode error  1011 receive overflow  1012 overrun  1013 parity
 *   1014 framing     1015 break             1016 transmit queue full
 *   1017 setting or clearing a modem control line failed
 *   2001 starting the socket layer failed 2002 no socket could be created
 *   2003 binding the socket failed        2004 resolving the address failed
 *   2005 the connection was refused or failed
 *   2006 waiting for received data failed
 *   2007 sending failed, or the peer had closed when sending
 *   2008 receiving failed, or the peer closed (system error 10054)
 *   2009 a LAN connection is being made   2010 the LAN connect was cancelled
 *   2011 the LAN worker is busy with another operation (system error 0x20000000)
 *   3001 no USB projector was found
 *   3002 the USB number is outside 1..number found (at most 127)
 *   3003 that USB projector is already in use
 *   5001 no memory for a projector's frame queue
 *   5002 device index outside 0..255      5003 device index not registered
 *   5004 device already open
 *
 * System errors (LastErrorGet) keep the Windows numbers where callers
 * branch on them: for LAN devices the socket layer's codes
 * (10054 connection reset, 10061 refused, 10060 timed out, 11001 host not
 * found), otherwise 2 not found, 5 access denied, and the operating
 * system's errno for anything else.
 *
 * Serial device names: "\\.\COMn" (or "COMn") opens /dev/ttyS(n-1) unless
 * the environment variable ORMAWIRE_COM_MAP names another device for it:
 * "COM3=/dev/ttyUSB0;COM4=/dev/pts/7" (entries separated by ';'). A name
 * that starts with "/dev/" is opened as it stands.
 */
#ifndef ORMAWIRE_H
#define ORMAWIRE_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ORMAWIRE_API __attribute__((visibility("default")))
#else
#define ORMAWIRE_API
#endif

/* Device kinds. */
#define ORMAWIRE_KIND_SERIAL 0
#define ORMAWIRE_KIND_LAN 1
#define ORMAWIRE_KIND_USB 2

/* ---- Device table ---------------------------------------------------- */

/* Registers a device. kind 0 serial (parameter: speed in bit/s as decimal
 * text), 1 LAN (name: the projector's address or host name; parameter: TCP
 * port as decimal text), 2 USB (name "USB" followed by the USB number).
 * Returns the new index 0..255; -1 table full; -2 name longer than 255
 * characters (or no name); -3 no free index. */
ORMAWIRE_API int AppendDeviceData(int kind, const char* name, const char* parameter);

/* Unregisters one device (closing it first) or, with -1, every device.
 * 0; -1 the library never registered a device; -2 none registered;
 * -3 index outside -1 and 0..255. */
ORMAWIRE_API int DeleteDeviceData(int index);

/* Opens a registered device. waitFlag non-zero: a LAN connect completes
 * before returning; zero: the connect runs on the LAN worker and the call
 * returns 2009 (see OpenDeviceStsCheck). Serial ports are configured 8N1 at
 * the configured speed (the search's speed once it heard projectors).
 * 0 open; else an error number (5002, 5003, 5004, 2009, 1000-1008,
 * 2001-2011, 3001-3003). */
ORMAWIRE_API int OpenDevice(int index, int waitFlag);

/* 0 open; 2009 a LAN operation is running; 5002, 5003; otherwise the
 * device's stored error number (0 if none). */
ORMAWIRE_API int OpenDeviceStsCheck(int index);

/* 0 closed; -1 index outside 0..255; -2 not registered; -3 not open;
 * -4 closing failed. */
ORMAWIRE_API int CloseDevice(int index);

/* Modem control lines of a serial device: function 3 set RTS, 4 clear RTS,
 * 5 set DTR, 6 clear DTR. 0; -3 index outside 0..255; -1 never registered;
 * -2 none registered; -4 not open; -5 not a serial device; -6 the port
 * refused (error number 1017). */
ORMAWIRE_API int EscapeCommFunc(int index, int function);

/* Writes the indices of the open devices in ascending order into ids (256
 * ints) and returns their number; -1, -2 as DeleteDeviceData. */
ORMAWIRE_API int OpenDeviceIdGet(int* ids);

/* ---- Frame layer ----------------------------------------------------- */

/* The 8-bit sum of count bytes (count taken as a signed 16-bit value; 0 or
 * less gives 0). */
ORMAWIRE_API int CheckSumCal(const unsigned char* data, int count);

/* Sends length bytes (a signed 16-bit value) to a target (device, row or
 * -1 for every device). 0 sent to every device tried; -5 some sends failed;
 * -6 all failed; -4 no device could be tried; -3 bad target; -2 no device
 * registered; -1 the library never registered a device. */
ORMAWIRE_API int TransferData(int target, const unsigned char* data, int length);

/* The device's send status from the last TransferData: 0 sent, 1 not
 * registered, 2 not open, 3 send failed; -3 bad target or a free row;
 * -1, -2 as TransferData. */
ORMAWIRE_API int TransferProcStsGet(int target);

/* Copies one queued frame of the target (device or row) into buffer (at
 * least 4101 bytes) and returns its length; 0 when no complete frame was
 * queued (one collection pass was made: call again); -5 receive failure;
 * -4 the device is not open; -3 bad target; -1, -2 as TransferData.
 * The second argument is ignored. */
ORMAWIRE_API int ReceiveData(int target, int ignored, unsigned char* buffer);

/* Raw receive for text replies: collects bytes until idleMs (0 means 1)
 * pass without new ones and copies them unchanged into buffer (at least
 * 8208 bytes). Returns their number (0 if none); negative codes as
 * ReceiveData. (The decorated name of the Windows build carried an
 * "@16" suffix, which ELF reads as a symbol version, so it is exported
 * without it.) */
ORMAWIRE_API int _ReceiveData2(int target, int ignored, unsigned char* buffer, int idleMs);

/* The device's system error; 0 for an index outside 0..255. */
ORMAWIRE_API int LastErrorGet(int index);

/* Clears the device's error number and sets its system error to the
 * current system error of the calling thread, which it returns (an index
 * outside 0..255 changes nothing). */
ORMAWIRE_API int LastErrorSet(int index);

/* Deadline slots 0..255: TimerSetDll sets the slot to now + ms and returns
 * the low 32 bits of that tick count (milliseconds of a steady clock);
 * TimerCheckDll returns -1 once the slot's time has passed, else 0. */
ORMAWIRE_API int TimerSetDll(int slot, int ms);
ORMAWIRE_API int TimerCheckDll(int slot);

/* Requests cancellation of a LAN connect in progress and of a search.
 * Returns 0. */
ORMAWIRE_API int ExcuteCancel(void);

/* Where the library waits (receiving, searching, closing a LAN device
 * while its connect ends) it calls this callback between polls, so that
 * the caller can keep its windows responsive. The callback must not call
 * into the library, except ExcuteCancel to stop a search. NULL removes it.
 * Returns 0. */
typedef void (*OrmawireIdleCallback)(void* context);
ORMAWIRE_API int IdleCallbackSet(OrmawireIdleCallback callback, void* context);

/* ---- USB HID --------------------------------------------------------- */

/* Matching projectors come from DvtUsb.ini in the working folder, section
 * [HID_INFO]: VID, USAGEPAGE (65281), USAGE (1), REPORTID (3), READ_WAIT
 * (5 ms). USB numbers are 1, 2, ... in the order found. */

/* Builds the device list if it was never built; the number found. */
ORMAWIRE_API int _USBStart(void);
/* The number found; -1 when the list was never built. */
ORMAWIRE_API int _USBConnectPjGet(void);
/* Enumerates again; when the result differs, closes every open USB device
 * and replaces the list. 1 changed, 0 same; -1 the list was never built. */
ORMAWIRE_API int _USBConnectPjUpdate(void);
/* Enumerates again and compares only: 1 changed, 0 same; -1 never built. */
ORMAWIRE_API int _USBConnectPjChangeCheck(void);

/* ---- Projector search ------------------------------------------------ */

/* Common results: -1 the library never registered a device; -2 no device
 * registered. */

/* Broadcasts the search request 00 01 FF F0 00 F0 on every open device,
 * answers each reply with a handshake and confirms the projectors that
 * acknowledge; serial devices that confirm none are tried at 38400, 19200,
 * 9600 and 4800 bit/s. waitMs: wait for replies (0: 1000); answerWaitMs:
 * wait after an acknowledgement (0: 1000). Returns the number of confirmed
 * projectors; 0 when a send of the broadcast failed; -2 when no open device
 * could be tried; -3 cancelled (ExcuteCancel). */
ORMAWIRE_API int ConnectPj(int waitMs, int answerWaitMs);

/* n 0..255: the n-th confirmed projector over all devices; n 1000..1255:
 * that row (confirmed, on a registered device). what 0 row id, 1 projector
 * id, 2 device index, 3 (1 open) + (2 machines heard), 4 packed value
 * (bits 0-7 d[11], 8-15 d[0], 16-19 d[13] & 15, 20-23 model nibble, 24-27
 * d[10] & 15 of the machine data d). -3 otherwise. */
ORMAWIRE_API int PjInfoGet(int n, int what);

/* 0 and the row's 16 bytes of machine data; -3 another id or a row that is
 * not confirmed. */
ORMAWIRE_API int MachineTableGet(int rowId, unsigned char* data16);

/* The row's device index; -3 another id or a row that is not confirmed. */
ORMAWIRE_API int DeviceIdGet(int rowId);

/* Writes the ids (1000 + row) of the rows heard or confirmed on the device
 * into ids (256 ints) in row order and returns their number; -3 index
 * outside 0..255; -4 not registered. */
ORMAWIRE_API int ConnectPjIdListGet(int index, int* ids);

/* The serial speed in use (after a search that heard projectors) or the
 * configured one; -3 index outside 0..255; -4 not a serial device. */
ORMAWIRE_API int CommSpeedGet(int index);

/* Sets the speed (decimal text); an open port that heard projectors is
 * reconfigured at once. 0; -3, -4 as CommSpeedGet; -5 reconfiguring the
 * open port failed. */
ORMAWIRE_API int CommSpeedSet(int index, const char* speed);

#ifdef __cplusplus
}
#endif

#endif /* ORMAWIRE_H */
