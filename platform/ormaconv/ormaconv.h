/*
 * Ormaconv: the entry points of the conversion module that Ormalink loads
 * at run time (libormaconv.so in Ormalink's folder). Plain C functions,
 * looked up by name. One file at a time.
 *
 * Results: 0 success; -1 no such file (or a null path); -2 the window
 * cannot be grabbed or nothing is open; -3 not an image; -4 bad size, or
 * no screen to grab from; -6 the converted file cannot be written; -9 bad
 * argument; -14 the capture cannot be written.
 */
#ifndef ORMACONV_H
#define ORMACONV_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define ORMACONV_API __attribute__((visibility("default")))
#else
#define ORMACONV_API
#endif

/* What PjConvGetInformation fills. */
typedef struct PjConvInformation
{
    unsigned short width; /* of the image to send */
    unsigned short height;
    int converted; /* 1: send convertedPath, 0: the caller's file */
    int convertedSize;
    const char* convertedPath; /* owned by the module until the next call */
    int reserved;
    int originalSize;
    int second; /* the file's modification time, local */
    int minute;
    int hour;
    int day;
    int month; /* 0..11 */
    int year;
} PjConvInformation;

/* Opens an image for the projector's viewer (slot 0..3; the viewer's
 * largest size, -1 when unknown). Images that are not JPEG are converted to
 * JPEG at the image quality into a temporary file. */
ORMACONV_API int PjConvOpenFile(const char* path, int slot, int maxWidth, int maxHeight);
ORMACONV_API int PjConvGetInformation(PjConvInformation* info);
/* Scales the open image to width x height (a converted JPEG from then on). */
ORMACONV_API int PjConvSetImageSize(int width, int height);
/* Closes the open image and removes its converted file. */
ORMACONV_API int PjConvCloseFile(void);

/* Grabs window (an X11 window id; 0 the whole primary screen), scaled to
 * fit width x height when both are above 0, and writes it to path as
 * format 0 JPEG, 1 BMP, 2 PNG. Needs the caller's QGuiApplication. */
ORMACONV_API int PJConvCaptureWindow(int window, int width, int height, int format,
                                     const char* path);
/* status: 0 nothing captured yet, 1 the last capture was written, -1 it
 * failed. -9 null status. */
ORMACONV_API int PJConvCheckCaptureStatus(int* status);
/* JPEG quality 1..100 (default 90); -9 else. */
ORMACONV_API int PJConvSetImageQuality(int quality);

#ifdef __cplusplus
}
#endif

#endif /* ORMACONV_H */
