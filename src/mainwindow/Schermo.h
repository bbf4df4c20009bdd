#pragma once
// What the main window decides from the screen it starts on: the class and scale of its bars,
// and the warning about screens too small or with an unusual font scale. No widget here.

#include <QString>

struct ScalaSchermo {
    int classe = 0;     // ClasseSchermo
    int puntiAiuto = 0; // font size of lbAiuto; 0 keeps the designed one
    int cimaAiuto = 0;  // top of lbAiuto, twips
    double scala = 1.0; // scale of the icon buttons
};

// The bars' class for a screen larghezza twips wide; classeAttuale stays below 9600 twips.
ScalaSchermo ScalaPerSchermo(double larghezza, int twipsPerPixel, int classeAttuale);

// Twips per pixel of a screen with that many logical dots per inch (15 at 96, 12 at 120).
int TwipsPerPixelDaDpi(double dpi);

// The start-up warning about the screen, "" when the screen suits the program.
QString AvvisoSchermo(int twipsPerPixelY, double larghezza);
