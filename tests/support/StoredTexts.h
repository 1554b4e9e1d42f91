#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace TableTestSupport
{

// A saved game as the game wrote it before its writer and reader streamed (tests/undo/texts/KEY.json): a few moves,
// an undo and a pause of one variant. Empty when the file is missing.
inline std::string StoredText(const std::string& key)
{
    std::ifstream in(std::string(SOLITAIRE_SOURCE_DIR) + "/tests/undo/texts/" + key + ".json", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace TableTestSupport
