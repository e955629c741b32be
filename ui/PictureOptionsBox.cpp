/*
 * Builds a small form from the given options and reads it back as options. The constructor creates
 * the margin and background controls only for picture files, so their pointers stay null for a
 * printout and options() uses 0 and false instead. In the size list the value 0.0 stands for
 * fitting to the page, both when an entry is chosen and when it is read.
 */
#include "PictureOptionsBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

constexpr double kScales[] = {0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0};

QString percent(double scale) {
    return QStringLiteral("%1%").arg(scale * 100);
}

} // namespace

PictureOptionsBox::PictureOptionsBox(Use use, const picture_export::Options& start, QWidget* parent)
    : QWidget(parent), size(new QComboBox(this)),
      blackAndWhite(new QCheckBox(tr("&Black and white"), this)) {
    auto* form = new QFormLayout(this);
    if (use == Use::Print)
        size->addItem(tr("Fit to page"), 0.0);
    if (use != Use::Svg) {
        for (double scale : kScales)
            size->addItem(percent(scale), scale);
        const int chosen = size->findData(use == Use::Print && start.fitToPage ? 0.0 : start.scale);
        // findData gives -1 for a scale that is not in the list; the first entry is taken then.
        size->setCurrentIndex(std::max(0, chosen));
        form->addRow(tr("&Size:"), size);
    } else {
        // As a child with no place in the form, the box would otherwise show on top of it. It
        // stays empty, which options() reads as a scale of 1.
        size->hide();
    }
    if (use != Use::Print) {
        margin = new QSpinBox(this);
        // The range comes first: a spin box starts with a maximum of 99, which would cut a start
        // value of 150.
        margin->setRange(0, 200);
        margin->setSuffix(tr(" px"));
        margin->setValue(start.margin);
        form->addRow(tr("&Margin:"), margin);
        transparent = new QCheckBox(tr("&Transparent background"), this);
        transparent->setChecked(start.transparent);
        form->addRow(transparent);
        connect(margin, &QSpinBox::valueChanged, this, &PictureOptionsBox::changed);
        connect(transparent, &QCheckBox::toggled, this, &PictureOptionsBox::changed);
    }
    blackAndWhite->setToolTip(tr("Wires in black, a high level thicker than a low one"));
    blackAndWhite->setChecked(start.blackAndWhite);
    form->addRow(blackAndWhite);
    // Connected after the start values are set, so that setting up the form does not emit
    // changed().
    connect(size, &QComboBox::currentIndexChanged, this, &PictureOptionsBox::changed);
    connect(blackAndWhite, &QCheckBox::toggled, this, &PictureOptionsBox::changed);
}

picture_export::Options PictureOptionsBox::options() const {
    picture_export::Options chosen;
    const double scale = size->currentData().isValid() ? size->currentData().toDouble() : 1.0;
    chosen.fitToPage = scale == 0.0;
    chosen.scale = scale == 0.0 ? 1.0 : scale;
    chosen.margin = margin ? margin->value() : 0;
    chosen.transparent = transparent && transparent->isChecked();
    chosen.blackAndWhite = blackAndWhite->isChecked();
    return chosen;
}
