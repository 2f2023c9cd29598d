#pragma once
// Fonts by the face names the windows ask for. Chinese faces of the Windows desktop are
// mapped to the CJK fonts installed here.
#include <QFont>
#include <QString>

namespace fonts {

// The face itself, or for a Windows Chinese face not installed here the first installed face that
// stands in for it. Asking fontconfig for the stand-in by name spares a substitution search and a
// fallback list for a face that is not there, at every font a window makes.
QString installedFace(const QString& face);
// Where the desktop's default face has no Chinese, the application's default becomes the stand-in
// at the same size: every caption of the program is Chinese, and a Latin face would fetch every
// character from a fallback font found through fontconfig first.
void preferChineseDefault();
// A font whose characters are `pixels` high (the em size).
QFont withCharacterHeight(const QString& face, int pixels, bool bold);
// A font whose whole cell (ascent + descent) is `pixels` high, as a Windows font request
// with a positive height asks for.
QFont withCellHeight(const QString& face, int pixels, bool italic, bool underline, bool strikeOut);

} // namespace fonts
