#pragma once

#include "PictureExport.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QSpinBox;

// The choices of how a picture or a printout is drawn: its size (fitted to the page, or a
// scale), a margin, a clear background and black and white. Which of them it offers
// depends on what the picture is for.
class PictureOptionsBox final : public QWidget {
    Q_OBJECT
public:
    enum class Use : uint8_t { Print, Png, Svg };

    PictureOptionsBox(Use use, const picture_export::Options& start, QWidget* parent = nullptr);

    picture_export::Options options() const;

signals:
    void changed();

private:
    QComboBox* size;
    QSpinBox* margin = nullptr;
    QCheckBox* transparent = nullptr;
    QCheckBox* blackAndWhite;
};
