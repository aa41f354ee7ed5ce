// Writes the ten-heavy-years history of the store benchmark to the database
// file named on the command line, for tools/bench/desktop.sh to start the
// program on.
#include <filesystem>
#include <iostream>

#include "tools/bench/HeavyYears.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_heavy_years <Content.sdb to write>\n";
        return 2;
    }
    auto& years = quillmark::HeavyYears::Get();
    years.GetDatabase();  // the history is complete once constructed
    std::filesystem::copy_file(years.Path(), argv[1],
                               std::filesystem::copy_options::overwrite_existing);
    return 0;
}
