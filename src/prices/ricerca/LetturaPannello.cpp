#include "prices/ricerca/LetturaPannello.h"

#include <QThreadPool>
#include <thread>
#include <utility>

namespace {

// One thread, kept a while between windows: the memory a read takes is then the memory the
// last read freed, not pages new to the process (each one a fault).
QThreadPool& LettorePannello()
{
    static QThreadPool* lettore = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        p->setObjectName(QStringLiteral("LettorePannello"));
        return p;
    }();
    return *lettore;
}

} // namespace

LetturaPannello::LetturaPannello(const QString& percorso)
    : percorso_(percorso)
    , lettura_(percorso)
{
    // With one processor the work is done in Conclude: a second thread would only take turns
    // with the window's building.
    if (std::thread::hardware_concurrency() < 2)
        return;
    fatto_ = finito_.get_future();
    testoFatto_ = letto_.get_future();
    LettorePannello().start([this] {
        Legge(&letto_);
        finito_.set_value();
    });
}

LetturaPannello::~LetturaPannello()
{
    if (fatto_.valid())
        fatto_.wait();
}

void LetturaPannello::Legge(std::promise<void>* letto)
{
    lettura_.Legge();
    // The text is only read from here on: the window may take it while the index is made.
    if (letto)
        letto->set_value();
    testo_.Imposta(lettura_.Testo());
}

const QString* LetturaPannello::TestoLetto()
{
    if (!testoFatto_.valid())
        return nullptr;
    // The text is only read from now on, on both threads.
    testoFatto_.wait();
    return &lettura_.Testo();
}

bool LetturaPannello::Conclude(TestoPannello& pannello, QString* errore)
{
    if (fatto_.valid())
        fatto_.get();
    else
        Legge(nullptr);
    QString testo;
    if (!lettura_.Conclude(testo, errore))
        return false;
    pannello = std::move(testo_);
    return true;
}
