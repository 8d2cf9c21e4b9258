/*
 * Ormatftp: the file transfer module that the correction tool loads at run
 * time (libormatftp.so beside the program). It sends one file by TFTP
 * (write request) to a host and port. Plain C functions, looked up by name.
 */
#ifndef ORMATFTP_H
#define ORMATFTP_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ORMATFTP_API __attribute__((visibility("default")))
#else
#define ORMATFTP_API
#endif

/* Six zero-terminated texts: the module's own file name (ignored),
 * "-h=" the host as a dotted IPv4 address, "-p=" the UDP port, "-f=" the
 * full path of the file to send (sent under its own file name), "-o=" the
 * time-out of one attempt in ms and "-c=" the number of attempts. Returns
 * when the transfer is over; the same value as OrmatftpResultGet. */
ORMATFTP_API int Ormatftp(const char* module, const char* host, const char* port, const char* file,
                          const char* timeout, const char* count);

/* The result of the last transfer: 0 the file arrived; -1 a text was
 * missing or not valid, -2 the file could not be read, -3 the transfer
 * library could not start; a positive value is the transfer library's
 * failure code. */
ORMATFTP_API int OrmatftpResultGet(void);

#ifdef __cplusplus
}
#endif

#endif
