/*
 * Prints the table batch by batch, so a large one is not held in memory as a whole. One string
 * collects the rows of a batch, is written in one call and is then reused.
 */
#include "TruthTablePrinter.h"

#include "Failures.h"
#include "model/TruthTable.h"

int printTruthTable(const std::string& path, std::ostream& out, std::ostream& err) {
    Simulation simulation;
    const FileResult loaded = simulation.load(path);
    if (!loaded.ok())
        return fileError(err, loaded.describe(path));
    TruthTable table(simulation.circuit());
    if (table.inputCount() > TruthTable::kMostInputs)
        return fileError(err, path + ": " + std::to_string(table.inputCount()) +
                                  " inputs; a truth table takes at most " +
                                  std::to_string(TruthTable::kMostInputs));
    // The header waits in the buffer and goes out with the first batch.
    std::string text = table.header() + '\n';
    // A failed write ends the loop early; the stream stays failed, so the flush below reports it.
    for (uint64_t batch = 0; batch < table.batchCount() && out; ++batch) {
        table.settleBatch(batch);
        for (uint64_t row = batch * kRowsPerWord; row < table.batchEnd(batch); ++row)
            table.appendRow(row, text);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        text.clear();
    }
    if (!out.flush())
        return fileError(err, "standard output: cannot write");
    return kExitSuccess;
}
