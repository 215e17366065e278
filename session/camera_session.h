#pragma once
// The camera settings of a session: the menu.dat records (one working record per layout), the
// layout and time zone being edited, and each model's edits while another model of its layout
// uses the working record.

struct CameraSession {
};
