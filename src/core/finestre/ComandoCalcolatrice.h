#pragma once
// The calculator command: the calculator started (core/AvvioCalcolatrice.h), then the user is
// told what stopped it or that it is already open.

void ChiamaCalcolatrice();
