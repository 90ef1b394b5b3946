// poem_build POEM_FOLDER OUTPUT: writes poem.json's three arrays (easy, normal, hard) from our poem bank,
// each poem as its lines joined by "," in bank order, graded as PoemBank.h says.

#include "tools/common/DataError.h"
#include "tools/common/LazyTable.h"
#include "tools/common/PoemBank.h"

#include <cstdio>
#include <nlohmann/json.hpp>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: poem_build POEM_FOLDER OUTPUT_JSON\n");
        return 2;
    }
    try {
        const tools::PoemBank bank = tools::PoemBank::ReadFolder(argv[1]);
        nlohmann::ordered_json table;
        table["easy"] = bank.Entries(tools::PoemDifficulty::Easy);
        table["normal"] = bank.Entries(tools::PoemDifficulty::Normal);
        table["hard"] = bank.Entries(tools::PoemDifficulty::Hard);
        tools::WriteTextFile(argv[2], table.dump(2) + "\n");
        std::printf("poem_build: %zu poems (%zu easy, %zu normal, %zu hard) -> %s\n", bank.Poems().size(),
                    table["easy"].size(), table["normal"].size(), table["hard"].size(), argv[2]);
    } catch (const tools::DataError& e) {
        std::fprintf(stderr, "poem_build: %s\n", e.what());
        return 1;
    }
    return 0;
}
