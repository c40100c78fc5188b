/*
 * Reads a map's random battle table and works out the divisor for one roll. load does not empty
 * the table first, so clear has to come before it, above all for "blank", which returns with
 * everything as it was.
 */
#include "scenes/field/encounter_table.h"

#include <algorithm>

#include "core/csv.h"
#include "core/fatal.h"

namespace bw {

void EncounterTable::clear() {
    for (std::string& g : groups) g.clear();
    rate = 0;
    steps = 0;
    groupCount = 0;
}

void EncounterTable::load(const std::string& name) {
    if (csv::dataPath(name) == csv::dataPath("blank")) return;
    csv::DataFile file = csv::DataFile::inDataDir(name);
    if (!file.isOpen()) fatalFileOpenConsole(file.path());
    std::vector<std::string> fields;
    int declared = 0;
    if (file.readFields(fields)) declared = csv::toTruncated(csv::fieldAt(fields, 0));
    if (file.readFields(fields)) rate = csv::toTruncated(csv::fieldAt(fields, 0));
    int read = 0;
    while (file.readRecord(fields)) {
        if (read == kMaxEncounterGroups) {
            csv::reportDataProblem(file.where() + ": more than " + std::to_string(kMaxEncounterGroups) +
                                   " enemy groups; the first " + std::to_string(kMaxEncounterGroups) + " are used");
            break;
        }
        groups[static_cast<size_t>(read++)] = csv::capText(fields[0], csv::kTextBytes - 1);
    }
    // Declaring 3 groups and naming 5 uses 3; declaring 5 and naming 3 also uses 3.
    groupCount = std::min({declared, read, kMaxEncounterGroups});
    if (groupCount != declared) {
        csv::reportDataProblem(file.path() + ": " + std::to_string(declared) + " enemy groups declared, " +
                               std::to_string(read) + " named; " + std::to_string(std::max(0, groupCount)) +
                               " are used");
    }
    if (groupCount <= 0 || rate <= 0) {
        if (rate < 0) csv::reportDataProblem(file.path() + ": negative encounter rate; no random battles");
        groupCount = std::max(0, groupCount);
        rate = 0;
    }
}

int EncounterTable::rollDivisor() const {
    // A divisor of 1 never starts a battle, since r mod 1 is 0, and steps of 0 stay out of the
    // division. Rate 10, 20 steps and divisor 5 give 19.8 x 10 / 4 + 1 = 50.5, so 50.
    if (steps <= 0) return 1;
    return csv::truncToInt((99.0 / divisor) * rate / (steps * 0.2) + 1.0);
}

}  // namespace bw
