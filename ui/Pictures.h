#pragma once

#include "platform/TIcon.h"
#include "resources/CommandIds.h"

#include <QPixmap>

// The element icons and tool bar glyphs, loaded from the compiled-in resources once and
// shared by every surface that draws them.
const QPixmap& iconPixmap(IconId id);
const QPixmap& glyphPixmap(ResourceId bitmapId);

class QIcon;

// The application's icon in every size, from the pictures the desktop shows for it.
QIcon applicationIcon();
