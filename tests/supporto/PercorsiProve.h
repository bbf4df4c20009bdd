#pragma once
// Where the test programs find the sources, the fixtures and the built program. The paths are
// read at run time from "velmiran-prove.txt" beside the test program (written by CMake), so the
// compiled tests do not depend on the folder of the clone and the compiler cache serves every clone.

#include <QString>

QString CartellaSorgenti();
QString CartellaFixtures();
QString EseguibileVelmiran();
QString CartellaSchermateXvfb();

// The LeakSanitizer options with the suppressions file, for this process and its children.
const char* OpzioniLsanProve();
