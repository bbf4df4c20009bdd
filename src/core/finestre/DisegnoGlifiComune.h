#pragma once
// One glyph drawing for the cells of the whole program's lists: a drawing
// learns a type's placing within the pixel and each glyph's coverage once (a few milliseconds a
// type, then a little for each new glyph), so every widget drawing in those types shares what it
// learnt, also the windows opened later, as the painter's own glyph cache is shared. It goes
// with the application, before its fonts.

#include <memory>

class DisegnoGlifi;

std::shared_ptr<DisegnoGlifi> DisegnoGlifiComune();
