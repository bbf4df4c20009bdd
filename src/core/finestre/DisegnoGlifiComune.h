#pragma once
// One glyph drawing for the lists' cells and the panels' labels of the whole program: each
// drawing learns a type's placing within the pixel and its glyphs' coverage once (a few
// milliseconds per type, paid at the first paint), so the widgets that draw in the same types
// share what it learnt. It lives while a widget holds it.

#include <memory>

class DisegnoGlifi;

std::shared_ptr<DisegnoGlifi> DisegnoGlifiComune();
