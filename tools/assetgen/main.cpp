/*
 * Command-line entry that either generates the asset folder or, with --sheet, builds a contact
 * sheet from an existing one. Both routes load the fonts first and unload them before returning.
 * Generation passes one AssetWriter through cards, tables, interface art and sounds, then writes
 * the manifest and asks the writer once whether anything failed. One card face painter is shared
 * by the cards, the previews and the logo.
 */
#include "AppIcon.h"
#include "AssetWriter.h"
#include "Backgrounds.h"
#include "CardBacks.h"
#include "CardFaces.h"
#include "ContactSheet.h"
#include "FontBook.h"
#include "Icons.h"
#include "PileMarks.h"
#include "Previews.h"
#include "Sounds.h"
#include "UiSprites.h"

#include <cstdio>
#include <string>

using namespace Kerrowan::AssetGen;

namespace
{

// Writes 156 faces (3 fronts, 4 suits, 13 ranks) with a preview for each front, then 4 backs with
// a preview each. File names join the suit word and the plain rank number, 1 to 13, without
// padding.
void WriteCards(AssetWriter& writer, const CardFacePainter& faces, const PreviewPainter& previews)
{
    const Suit suits[] = {Suit::Spade, Suit::Heart, Suit::Club, Suit::Diamond};
    for (const Front front : {Front::Classic, Front::Large, Front::FourColor})
    {
        const std::string folder = "Sprites/Cards/" + CardFacePainter::FrontName(front) + "/";
        for (const Suit suit : suits)
        {
            for (int rank = 1; rank <= 13; ++rank)
            {
                writer.WritePng(folder + CardFacePainter::SuitWord(suit) + std::to_string(rank) + ".png",
                                faces.Paint(front, suit, rank).get());
            }
        }
        writer.WritePng("Sprites/Previews/Fronts/" + CardFacePainter::FrontName(front) + ".png",
                        previews.Fronts(front).get());
    }
    const CardBackPainter backs;
    for (const BackStyle style : {BackStyle::Blue, BackStyle::Red, BackStyle::Green, BackStyle::Pattern})
    {
        // Painted once and used for both files, so the preview is made from the very back that is
        // written.
        const Surface back = backs.Paint(style);
        writer.WritePng("Sprites/Cards/Backs/" + CardBackPainter::Name(style) + ".png", back.get());
        writer.WritePng("Sprites/Previews/Backs/" + CardBackPainter::Name(style) + ".png",
                        previews.Back(back.get()).get());
    }
}

void WriteTables(AssetWriter& writer, const PreviewPainter& previews)
{
    const BackgroundPainter painter;
    for (const Table table : {Table::Green, Table::Blue, Table::Burgundy, Table::Wood})
    {
        // The full picture, the half-size copy and the preview all derive from this one painting,
        // so they cannot drift apart.
        const Surface picture = painter.Paint(table);
        writer.WritePng("Sprites/Backgrounds/" + BackgroundPainter::Name(table) + ".png", picture.get());
        // What a phone-sized window decodes: a quarter of the pixels.
        writer.WritePng("Sprites/Backgrounds/" + BackgroundPainter::Name(table) + "@half.png",
                        HalfSize(picture.get()).get());
        writer.WritePng("Sprites/Previews/Backgrounds/" + BackgroundPainter::Name(table) + ".png",
                        previews.Background(picture.get()).get());
    }
}

void WriteInterface(AssetWriter& writer, const CardFacePainter& faces)
{
    const PileMarkPainter marks;
    // The painter's own list drives the loop, so a name added there is written too, and Paint must
    // be able to handle it.
    for (const std::string& name : PileMarkPainter::Names())
    {
        writer.WritePng("Sprites/Decks/" + name + ".png", marks.Paint(name).get());
    }
    const IconPainter icons;
    for (const std::string& name : IconPainter::Names())
    {
        writer.WritePng("Sprites/UI/icon_" + name + ".png", icons.Paint(name).get());
    }
    // The sprite painter keeps a reference to `faces`, which is fine for this temporary because
    // the caller's object outlives it.
    UiSpritePainter(faces).WriteAll(writer);
    AppIconPainter().WriteAll(writer);
}

// Returns 2, so a script can tell a wrong command line from a failed run, which returns 1.
int Usage()
{
    std::fprintf(stderr, "usage: assetgen <output folder>\n       assetgen --sheet <sheet.png> <assets folder>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is read only when it exists. Sheet mode needs exactly
    // three arguments; two, or three without the flag in front, lead to the usage text.
    const bool sheet = argc == 4 && std::string(argv[1]) == "--sheet";
    if (!sheet && argc != 2)
    {
        return Usage();
    }
    if (!FontBook::Load())
    {
        return 1;
    }
    if (sheet)
    {
        // The arguments are swapped here: the command line names the sheet before the assets
        // folder, while Write is given the folder first.
        const bool written = ContactSheet().Write(argv[3], argv[2]);
        FontBook::Unload();
        return written ? 0 : 1;
    }
    AssetWriter writer(argv[1]);
    FontBook::WriteGameFonts(writer);
    // Declared before `previews`, which is built from it, so it is also destroyed after it.
    const CardFacePainter faces;
    const PreviewPainter previews(faces);
    WriteCards(writer, faces, previews);
    WriteTables(writer, previews);
    WriteInterface(writer, faces);
    SoundSynth().WriteAll(writer);
    // Comes after all the other output, so any new asset step belongs above this line.
    writer.WriteManifest();
    FontBook::Unload();
    // Asked once at the end, after the manifest, so a file that fails does not keep the later ones
    // from being attempted.
    if (writer.HasFailed())
    {
        std::fprintf(stderr, "assetgen: some files could not be written\n");
        return 1;
    }
    return 0;
}
