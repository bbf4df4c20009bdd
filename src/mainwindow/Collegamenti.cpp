#include "mainwindow/Collegamenti.h"

Collegamenti& Collegati()
{
    static Collegamenti collegamenti;
    return collegamenti;
}

void CollegaSottosistemi()
{
    // Nothing of the later subsystems is built yet.
}
