#pragma once
// Group box frames under the Fusion style without loading image format plugins.
//
// Fusion paints a group box's frame from an image in Qt's resources, read through the generic
// image loader; that loader first loads every image format plugin installed (GIF, ICO, JPEG,
// SVG, and TIFF, WebP and more where installed) to ask each whether it reads the file: a
// millisecond and a megabyte at start-up for one frame. Under Fusion the program paints the
// same image itself, copied from Qt while the program was built.

// When the application's style is Fusion and the frame image can be read, replaces the style by
// one that paints group box frames pixel for pixel as Fusion does; otherwise changes nothing.
// Call before the first window is shown.
void GroupBoxFrameStyle_Install();

// True when the application's style is the one installed above.
bool GroupBoxFrameStyle_IsInstalled();
