#pragma once
// A group file read, and its text indexed for the price-list window's pane, on another thread
// while the window is being built: the two take about as long, and neither needs the other
// until the pane is filled.

#include "prices/ricerca/TestoCercato.h"
#include "prices/ricerca/TestoPrezzi.h"

#include <QString>
#include <future>

class LetturaPannello {
public:
    // Starts reading percorso (a path as TrovaPercorso gives it). The kept texts are looked
    // up here, so this runs on the thread that owns them.
    explicit LetturaPannello(const QString& percorso);
    // Waits for the read: no thread outlives it.
    ~LetturaPannello();
    LetturaPannello(const LetturaPannello&) = delete;
    LetturaPannello& operator=(const LetturaPannello&) = delete;

    const QString& Percorso() const { return percorso_; }
    // Waits for the read. As LeggeTestoGruppo: false with the message in errore when the file
    // cannot be read; otherwise pannello holds the text, set as TestoPannello::Imposta sets it.
    bool Conclude(TestoPannello& pannello, QString* errore);
    // Waits for the file's text alone, while its index is still being made: the text as read
    // (empty if it could not be), or nullptr when the read has no thread of its own.
    const QString* TestoLetto();

private:
    // letto, when given, is told once the text is read (before it is indexed).
    void Legge(std::promise<void>* letto);

    QString percorso_;
    LetturaGruppo lettura_;
    TestoPannello testo_;
    std::promise<void> finito_;
    std::future<void> fatto_;
    std::promise<void> letto_;
    std::future<void> testoFatto_;
};
