#pragma once
// The installed price lists: one folder per tariff under "Prezzari" in the program folder.

// Scans "Prezzari" into ListaTariffeInstallate: per tariff its folder name, Tab, the currency
// line of its index (which may end in "%"), Tab, its code scheme. False, after the message,
// when the folder or every tariff is missing: the program cannot go on.
bool CaricaPrezzari();
