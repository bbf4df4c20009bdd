#pragma once
// The engine's number readings and writings live beside the item tables, which write the
// running amounts with them when read.
#include "core/NumeriMotore.h"
