// Painting a circuit window's picture as a running window does after every step, through
// the application's QPainter surface; the vector style with its icons drawn or stamped.

#include "draw/Display.h"
#include "draw/ItemIndex.h"
#include "tests/support/RandomCircuit.h"
#include "ui/IconStamps.h"
#include "ui/LabelStyle.h"
#include "ui/PictureBands.h"
#include "ui/Pictures.h"
#include "ui/PixelOwners.h"
#include "ui/QtPainterDC.h"
#include "ui/ViewTransform.h"

#include "ui/PictureExport.h"
#include "ui/SvgPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A random circuit of as many elements as the first argument, stepped once, and a picture of
// the zoom (in percent) and device pixel ratio the next two give, covering the same 640 x 640
// circuit pixels at every setting.
struct PaintSetting {
    explicit PaintSetting(const benchmark::State& state)
        : zoom(static_cast<double>(state.range(1)) / 100), ratio(static_cast<int>(state.range(2))),
          picture(QSize(640, 640) * zoom * ratio, QImage::Format_RGB32) {
        fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
        circuit.step();
        picture.setDevicePixelRatio(ratio);
    }
    Circuit circuit;
    double zoom;
    int ratio;
    QImage picture;
    const LabelStyle labels{QFont(), Qt::white};
};

// The circuit drawn in the pixel style.
void BM_PaintCircuit(benchmark::State& state) {
    PaintSetting setting(state);
    for (auto _ : state) {
        QPainter painter(&setting.picture);
        painter.scale(setting.zoom, setting.zoom);
        QtPainterDC surface(painter, setting.labels);
        displayAll(setting.circuit, surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Up to a crowded window; a window of 600 x 600 pixels holds about 350 icons side by side.
BENCHMARK(BM_PaintCircuit)
    ->ArgsProduct({{10, 100, 1000}, {100, 200}, {1}})
    ->Args({1000, 100, 2})
    ->ArgNames({"elements", "zoom%", "dpr"})
    ->Unit(benchmark::kMicrosecond);

// The vector style of a zoomed window or a denser screen, with and without antialiasing:
// the icons and wires drawn as vectors (drawing 0, as print does) or copied from stamps made
// beforehand (1, as a window's picture does, which makes them once per scale).
void BM_PaintVectors(benchmark::State& state) {
    PaintSetting setting(state);
    IconStamps stamps;
    std::vector<DrawnItem> items;
    std::vector<ItemShape> shapes;
    forEachItemIn(setting.circuit, TRect(-100, -100, 800, 800), setting.labels,
                  [&](const DrawnItem& item) {
                      items.push_back(item);
                      shapes.push_back(shapeOf(item, setting.labels));
                  });
    const DrawingStyle style{.vectors = true,
                             .antialiased = state.range(4) != 0,
                             .stamps = state.range(3) != 0 ? &stamps : nullptr};
    const double scale = setting.zoom * setting.ratio;
    stamps.prepare(shapes, QTransform::fromScale(scale, scale), style.antialiased);
    for (auto _ : state) {
        QPainter painter(&setting.picture);
        painter.scale(setting.zoom, setting.zoom);
        QtPainterDC surface(painter, setting.labels, style);
        for (const DrawnItem& item : items)
            displayItem(item, surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PaintVectors)
    ->ArgsProduct({{1000}, {200, 400}, {1}, {0, 1}, {0, 1}})
    ->ArgsProduct({{1000}, {100}, {2}, {0, 1}, {0, 1}})
    ->ArgNames({"elements", "zoom%", "dpr", "stamps", "antialiased"})
    ->Unit(benchmark::kMicrosecond);

// An SVG picture of the whole circuit through Qt's SVG generator, the icons as embedded
// bitmaps (writer 0) or as vector shapes repeated per element (1), or through the
// application's own writer, each icon stored once (2): the time and the size of the file.
void BM_SvgPicture(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    circuit.step();
    const LabelStyle labels(QFont(), Qt::white);
    const TRect bounds = circuitBounds(circuit, labels);
    const auto writer = state.range(1);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        if (writer == 2) {
            writeSvgPicture(circuit, bounds, QStringLiteral("random.cir"), labels, {}, file);
        } else {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(QSize(bounds.Width(), bounds.Height()));
            QPainter painter(&svg);
            picture_export::drawWhole(circuit, painter, 1.0, {}, writer == 1, labels);
            painter.end();
        }
        bytes = file.size();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SvgPicture)
    ->ArgsProduct({{1000, 32767}, {0, 1, 2}})
    ->ArgNames({"elements", "writer"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// The drawing of a crowded view that a window makes in the background: the largest circuit,
// as dense as bench_view's, in a picture of 800 x 600 at a zoom (0: the whole circuit) and
// device pixel ratio, in the style the window chooses there. Stage 0 finds the items, 1 draws
// the picture alone, 2 draws it with its owners marked in the same pass, 3 indexes those marks
// too (the map ready), 4 draws it and then maps the owners by drawing every item again (the
// two passes of before).
void BM_CrowdedPicture(benchmark::State& state) {
    const QSize size(800, 600);
    const int extent = static_cast<int>(600 * std::sqrt(32767 / 1000.0));
    const double zoom = state.range(0) == 0 ? 580.0 / extent : state.range(0) / 100.0;
    const double ratio = static_cast<double>(state.range(1));
    Circuit circuit;
    fillRandomCircuit(circuit, 32767, 1, extent);
    for (int i = 0; i < 200; ++i)
        circuit.step();
    const LabelStyle labels(QFont(), Qt::white);
    ItemIndex index;
    index.build(circuit, labels);
    const QPoint offset =
        state.range(0) == 0 ? QPoint(-10, -10) : QPoint(extent, extent) * zoom / 3;
    const ViewTransform view(zoom, offset);
    PictureBands bands;
    bands.collect(&circuit, circuit.changes(), index.snapshot(), view, size);
    IconStamps stamps;
    DrawingStyle style;
    if (zoom > 1 || ratio > 1) {
        stamps.prepare(bands.shapes(),
                       view.painterTransform() * QTransform::fromScale(ratio, ratio), false);
        style = {.vectors = true, .stamps = &stamps};
    }
    iconImage(IconId{});
    QImage picture((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    const auto stage = state.range(2);
    for (auto _ : state) {
        if (stage == 0) {
            bands.collect(&circuit, circuit.changes(), index.snapshot(), view, size);
            continue;
        }
        picture.fill(Qt::white);
        PixelOwners owners;
        if (stage == 2 || stage == 3) {
            QImage marks = PixelOwners::blankMap(picture);
            bands.draw(picture, style, labels, false, &marks);
            if (stage == 3)
                owners.index(bands, marks);
        } else {
            bands.draw(picture, style, labels);
            if (stage == 4)
                owners.build(bands, picture, style, labels);
        }
        benchmark::DoNotOptimize(owners.pixels().data());
    }
    state.counters["items"] = static_cast<double>(bands.items().size());
}
BENCHMARK(BM_CrowdedPicture)
    ->ArgsProduct({{0, 25, 100}, {1, 2}, {0, 1, 2, 3, 4}})
    ->ArgNames({"zoom%", "dpr", "stage"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
