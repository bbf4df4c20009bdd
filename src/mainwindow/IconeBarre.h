#pragma once
// The pictures of the main window's icon buttons, drawn here at run time.

#include <QIcon>
#include <QPixmap>

enum class Icona {
    Apre,           // a folder opening
    Salva,          // a diskette
    SelezionaTutto, // rows inside a dashed frame
    Copia,          // two sheets
    Taglia,         // scissors
    Elimina,        // a red cross over rows
    Incolla,        // a clipboard
    Trova,          // a magnifying glass
    Commento,       // a pencil over lines
    Calcolatrice,
    Logo, // the program's mark
};

QIcon IconaBarra(Icona icona);
QPixmap DisegnaIcona(Icona icona, int lato);
