#pragma once

#include "platform/TIcon.h"
#include "resources/CommandIds.h"

#include <QImage>
#include <QPixmap>

// The element icons and tool bar glyphs, loaded from the compiled-in resources once and
// shared by every surface that draws them.
const QPixmap& iconPixmap(IconId id);
// The same icons as images in one format with an alpha channel, each pixel either opaque
// or clear, so that every icon takes one path through the painter at any scale.
inline constexpr QImage::Format kIconFormat = QImage::Format_ARGB32_Premultiplied;
const QImage& iconImage(IconId id);
const QPixmap& glyphPixmap(ResourceId bitmapId);

class QIcon;

// The application's icon in every size, from the pictures the desktop shows for it.
QIcon applicationIcon();
