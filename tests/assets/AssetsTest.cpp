/*
 * Checks the game's asset files from their raw bytes, without going through its own loaders. Two
 * functions list the expected pictures and sounds; each list feeds a parameterised test of the
 * file headers and also the manifest test, so a new entry is covered by both. Files are read
 * through one helper that returns only the bytes it got, and the tests check that length before
 * they index into the header.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

const std::filesystem::path ASSETS = SOLITAIRE_ASSETS_DIR;

struct Picture
{
    std::string Path;
    std::uint32_t Width;
    std::uint32_t Height;

    // GoogleTest finds this by argument lookup and prints the path in failure messages instead of
    // a dump of the object's bytes.
    friend void PrintTo(const Picture& c, std::ostream* os) { *os << c.Path; }
};

// The folder and name are joined with nothing between them, so the folder must end in a slash or
// in a shared name prefix: "Sprites/UI/icon_" and "hint" give "Sprites/UI/icon_hint.png".
void Add(std::vector<Picture>& out, const std::string& folder, const std::vector<std::string>& names,
         std::uint32_t width, std::uint32_t height)
{
    for (const std::string& name : names)
    {
        out.push_back({folder + name + ".png", width, height});
    }
}

std::vector<Picture> Pictures()
{
    std::vector<Picture> out;
    for (const char* front : {"Classic", "Large", "FourColor"})
    {
        for (const char* suit : {"spade", "heart", "club", "diamond"})
        {
            for (int rank = 1; rank <= 13; ++rank)
            {
                // Rank 1 of spades in the first front gives "Sprites/Cards/Classic/spade1.png";
                // the three fronts make 156 faces.
                out.push_back(
                    {std::string("Sprites/Cards/") + front + "/" + suit + std::to_string(rank) + ".png", 280, 392});
            }
        }
    }
    const std::vector<std::string> backs = {"Blue", "Red", "Green", "Pattern"};
    const std::vector<std::string> tables = {"Green", "Blue", "Burgundy", "Wood"};
    const std::vector<std::string> fronts = {"Classic", "Large", "FourColor"};
    Add(out, "Sprites/Cards/Backs/", backs, 280, 392);
    Add(out, "Sprites/Backgrounds/", tables, 1080, 1920);
    Add(out, "Sprites/Decks/",
        {"pack_deck_rotate", "pack_deck_none", "slot_foundation", "slot_foundation_spade", "slot_foundation_heart",
         "slot_foundation_club", "slot_foundation_diamond", "slot_column", "slot_freecell", "slot_waste"},
        280, 392);
    Add(out, "Sprites/Previews/Backgrounds/", tables, 256, 256);
    Add(out, "Sprites/Previews/Backs/", backs, 256, 256);
    Add(out, "Sprites/Previews/Fronts/", fronts, 256, 256);
    Add(out, "Sprites/UI/icon_",
        {"hint", "undo", "settings", "new_game", "exit", "auto_complete", "layouts", "statistics", "rules", "sound_on",
         "sound_off", "check", "home", "close", "replay", "random"},
        128, 128);
    Add(out, "Sprites/UI/", {"switch_on", "switch_off"}, 160, 88);
    Add(out, "Sprites/UI/", {"toggle_on", "toggle_off"}, 72, 72);
    Add(out, "Sprites/UI/", {"checkmark_badge"}, 96, 96);
    Add(out, "Sprites/UI/", {"panel"}, 256, 256);
    Add(out, "Sprites/UI/", {"button"}, 192, 96);
    Add(out, "Sprites/UI/", {"circle", "glow"}, 128, 128);
    Add(out, "Sprites/UI/", {"card_shadow"}, 312, 424);
    Add(out, "Sprites/UI/", {"star"}, 64, 64);
    Add(out, "Sprites/UI/", {"reward_star"}, 256, 256);
    Add(out, "Sprites/UI/", {"logo"}, 512, 256);
    return out;
}

std::vector<std::string> Sounds()
{
    std::vector<std::string> out = {"ButtonClick", "Error", "Move", "MoveToWaste", "MoveToPack",
                                    "MoveToAce",   "Win",   "Hint", "WindowClose", "WindowOpen"};
    // MoveToAce_0 to MoveToAce_5 come on top of the plain MoveToAce clip.
    for (int i = 0; i < 6; ++i)
    {
        out.push_back("MoveToAce_" + std::to_string(i));
    }
    return out;
}

std::vector<std::uint8_t> ReadHead(const std::filesystem::path& path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Cut down to what was really read: a missing file gives an empty vector and a short one fewer
    // bytes than asked for. Callers must compare the size before using an offset.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::uint32_t BigEndian32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Each byte is widened to 32 unsigned bits before the shift; a plain byte would become a
    // signed int, and a high first byte would run into its sign bit. The bytes 00 00 01 18 give
    // 280.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // WAV fields have the lowest byte first, the reverse of PNG: 44 AC 00 00 gives 44100.
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) | (std::uint32_t{b[at + 2]} << 16) |
           (std::uint32_t{b[at + 3]} << 24);
}

std::uint16_t LittleEndian16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// GoogleTest allows only letters, digits and underscores in a parameter name, so
// "Sprites/UI/star.png" becomes "Sprites_UI_star_png". Two paths that differ only in these
// characters would clash, and names must be unique.
std::string Readable(std::string path)
{
    for (char& c : path)
    {
        if (c == '/' || c == '.')
        {
            c = '_';
        }
    }
    return path;
}

class GeneratedPicture : public testing::TestWithParam<Picture>
{
};

TEST_P(GeneratedPicture, IsAPngOfTheSizeTheGameDrawsItAt)
{
    const Picture& picture = GetParam();
    // 26 bytes reach just past the colour type: 8 of signature, 4 of chunk length, 4 of chunk
    // type, 4 each of width and height, then one of bit depth and one of colour type.
    const std::vector<std::uint8_t> head = ReadHead(ASSETS / picture.Path, 26);
    ASSERT_EQ(head.size(), 26u) << picture.Path << " is missing or truncated";
    const std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_TRUE(std::equal(signature.begin(), signature.end(), head.begin())) << picture.Path;
    // The offsets below hold only when the header chunk comes first, hence the fatal assertion.
    ASSERT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR") << picture.Path;
    EXPECT_EQ(BigEndian32(head, 16), picture.Width) << picture.Path;
    EXPECT_EQ(BigEndian32(head, 20), picture.Height) << picture.Path;
    // Colour type 6 is true colour with an alpha channel; a palette picture fails here even if it
    // has transparent entries.
    EXPECT_EQ(head[25], 6) << picture.Path << " has no alpha channel";
}

INSTANTIATE_TEST_SUITE_P(EveryResource, GeneratedPicture, testing::ValuesIn(Pictures()),
                         [](const testing::TestParamInfo<Picture>& info) { return Readable(info.param.Path); });

class GeneratedSound : public testing::TestWithParam<std::string>
{
};

TEST_P(GeneratedSound, IsAShortMonoPcmClipTheMixerCanPlay)
{
    const std::string kind = GetParam();
    const std::filesystem::path path = ASSETS / ("Sounds/" + kind + ".wav");
    // 44 bytes is the header of a plain PCM file in which the data chunk directly follows a
    // 16-byte format chunk. The offsets below rely on that layout.
    const std::vector<std::uint8_t> head = ReadHead(path, 44);
    ASSERT_EQ(head.size(), 44u) << path << " is missing or truncated";
    EXPECT_EQ(std::string(head.begin(), head.begin() + 4), "RIFF");
    // Compares the form type and the first chunk's name in one go; the trailing space belongs to
    // the name.
    EXPECT_EQ(std::string(head.begin() + 8, head.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(LittleEndian16(head, 20), 1) << "PCM";
    EXPECT_EQ(LittleEndian16(head, 22), 1) << "mono";
    EXPECT_EQ(LittleEndian32(head, 24), 44100u);
    EXPECT_EQ(LittleEndian16(head, 34), 16) << "bits per sample";
    // Bytes divided by two per sample and 44100 samples a second: 44100 bytes last 0.5 seconds,
    // the limit for every clip but Win, which may have 176400 bytes or 2 seconds.
    const double seconds = LittleEndian32(head, 40) / 2.0 / 44100.0;
    EXPECT_GT(seconds, 0.01);
    EXPECT_LE(seconds, kind == "Win" ? 2.0 : 0.5);
    // The data must fill the rest of the file, so a truncated clip fails and so does one with
    // further chunks after the samples.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + LittleEndian32(head, 40));
}

// The clip names hold only letters, digits and underscores, so they serve as test names unchanged.
INSTANTIATE_TEST_SUITE_P(EveryKind, GeneratedSound, testing::ValuesIn(Sounds()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GeneratedManifest, ListsEveryGeneratedFileOnceInSortedOrder)
{
    std::ifstream in(ASSETS / "manifest.txt");
    ASSERT_TRUE(in) << "manifest.txt is missing";
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        // Checks the manifest against the disk; the loops further down check the expected lists
        // against the manifest. An entry in neither list is accepted as long as its file exists.
        EXPECT_TRUE(std::filesystem::exists(ASSETS / line)) << line;
        lines.push_back(line);
    }
    // The order matters to the checks that follow: only in a sorted list do duplicates stand side
    // by side, and only there can a binary search be relied on.
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end());
    for (const Picture& picture : Pictures())
    {
        EXPECT_TRUE(std::binary_search(lines.begin(), lines.end(), picture.Path)) << picture.Path;
    }
    for (const std::string& kind : Sounds())
    {
        EXPECT_TRUE(std::binary_search(lines.begin(), lines.end(), "Sounds/" + kind + ".wav")) << kind;
    }
}

TEST(GeneratedFonts, TheGameFindsItsTextFacesInTheAssets)
{
    for (const char* name : {"Fonts/DejaVuSans.ttf", "Fonts/DejaVuSans-Bold.ttf"})
    {
        const std::vector<std::uint8_t> head = ReadHead(ASSETS / name, 4);
        ASSERT_EQ(head.size(), 4u) << name << " is missing";
        // This is the version number a font with TrueType outlines starts with; an OpenType font
        // with CFF outlines starts with "OTTO" instead.
        EXPECT_EQ(BigEndian32(head, 0), 0x00010000u) << name << " is not a TrueType file";
    }
}

} // namespace
