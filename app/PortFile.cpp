/*
 * Stores a port number in a file by writing a temporary neighbour and renaming it over the target.
 */
#include "app/PortFile.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace lumora::app {

void WritePortFile(const std::string& path, int port) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << port << "\n";
        // Flushing here brings out buffered write errors before the rename can replace a good
        // file.
        if (!out.flush()) throw std::runtime_error("cannot write the port file " + tmp);
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) throw std::runtime_error("cannot write the port file " + path + ": " + ec.message());
}

}  // namespace lumora::app
