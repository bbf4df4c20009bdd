#pragma once
// The program as the worksheet benchmarks start it: its data and program folders under one
// root, a price list to choose, the main window on a screen of a given size, and File > Apre
// answered by a generated work.

#include "../Cronometro.h"
#include "LavoroGenerato.h"
#include "core/ServiziFinestre.h"
#include "core/StatoProgramma.h"
#include "core/TestoFile.h"
#include "mainwindow/finestre/frmMDI.h"
#include "worksheet/finestre/FoglioDisegnato.h"
#include "worksheet/finestre/FrmDati.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QString>
#include <memory>

// The program's folders under radice, with one price list installed.
inline void PreparaCartelleBench(const QString& radice)
{
    qputenv("VELMIRAN_DATI", (radice + "/dati").toLocal8Bit());
    qputenv("VELMIRAN_PROGRAMMA", (radice + "/programma").toLocal8Bit());
    QDir().mkpath(radice + "/programma/Prezzari/Prova");
    ScriveFileTesto(radice + "/programma/Prezzari/Prova/0_Indice", UnisceRighe({"Euro", "E01\tScavi"}));
}

// The main window started afresh and shown at larghezza x altezza, its file manager answering
// with the work l (which must outlive the window); null if the start failed.
inline std::unique_ptr<frmMDI> AvviaProgrammaBench(const Lavoro& l, int larghezza, int altezza)
{
    AzzeraStatoProgramma();
    auto f = std::make_unique<frmMDI>();
    if (!f->AvviaProgramma({}))
        return nullptr;
    f->resize(larghezza, altezza);
    f->show();
    f->PrimaAttivazione();
    Servizi().MostraGestioneFile = [&l] { ModoScambio = l.computo; };
    return f;
}

// File > Apre and, unless told not to, the events it leaves, as the user waits for them (the
// screenshots of the window are taken before they run, as they always were).
inline void ApreDalMenuBench(frmMDI& f, bool attende = true)
{
    f.findChild<QAction*>(QStringLiteral("mnuFApre"))->trigger();
    if (attende)
        QApplication::processEvents();
}

// The worksheet window of the current slot, if one is open.
inline FrmDati* FinestraApertaBench()
{
    return dynamic_cast<FrmDati*>(FinestreComputo(SlotCorrente).data());
}

// The program started at 1280 x 800 into f, the work l opened from the menu and its sheet given
// the focus, with what the open leaves to do done: the worksheet window, null if any step failed.
inline FrmDati* FoglioApertoBench(const Lavoro& l, std::unique_ptr<frmMDI>& f)
{
    f = AvviaProgrammaBench(l, 1280, 800);
    if (!f)
        return nullptr;
    ApreDalMenuBench(*f);
    FrmDati* finestra = FinestraApertaBench();
    if (!finestra)
        return nullptr;
    finestra->Foglio()->setFocus();
    SvuotaEventi();
    return finestra;
}
