#pragma once
// Names for screen readers: a control that shows only a picture, or a letter or two, is read
// by its tool tip; one with a caption by the caption without its accelerator mark.

class QWidget;

// Every button, check box and scroll bar inside finestra (and finestra itself) that has no
// accessible name yet takes its tool tip, else its caption.
void AssegnaNomiAccessibili(QWidget* finestra);
