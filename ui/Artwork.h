// The panel pictures and the info icon, drawn at the screen's pixel ratio so that they stay
// crisp at any scale.
#pragma once

#include <QPixmap>

namespace Termario::Artwork {

QPixmap SidePicture(qreal devicePixelRatio); // 27 x 129
QPixmap MakerLogo(qreal devicePixelRatio);   // 140 x 41
QPixmap InfoIcon(qreal devicePixelRatio);    // 15 x 15
QPixmap ApplicationIcon(int size);

} // namespace Termario::Artwork
