/* Resource library "Resdll.dll" (Resdll.so): the splash image, shared by the program and
   the library. Every call is cdecl. */
#ifndef RESDLL_H
#define RESDLL_H

#ifdef __cplusplus
extern "C" {
#endif

/* An image the library owns: width x height pixels, top row first, each row bytesPerLine
   bytes of 32-bit pixels 0xAARRGGBB in the machine's byte order. */
typedef struct ResSplashBitmap {
    int width;
    int height;
    int bytesPerLine;
    const unsigned char* bits;
} ResSplashBitmap;

/* The splash image, made on the first call and kept until FreeSplashBitmap; null when no
   image can be drawn (no graphical session). */
typedef const ResSplashBitmap* (*GetSplashBitmapFn)(void);
/* Releases the image; a later GetSplashBitmap draws it again. */
typedef void (*FreeSplashBitmapFn)(void);

#ifdef __cplusplus
}
#endif

#endif
