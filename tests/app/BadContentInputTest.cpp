// Bad content, one table row each: every file the content names is read only when it is a
// regular file inside the content folder, of a sane size and (for pictures) a PNG; anything
// else fails the load with the file and the reason, and nothing on disk is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/BadInputTable.h"

namespace {

// Takes a path relative to the fixture's content folder and reads in binary mode, so picture bytes
// arrive unchanged. A file that cannot be opened gives an empty string, not an error.
std::string FixtureBytes(const std::string& path) {
    std::ifstream in(std::string(BRICKRUN_SOURCE_DIR) + "/tests/fixtures/bad/content/" + path,
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

/// The fixture's main scene with `last` in place of its panel node.
Planted MainScene(const std::string& last) {
    // `last` is pasted in as it stands and becomes the third entry of "nodes", so it must be one
    // complete JSON object. The game and save nodes stay, which leaves `last` as the only part of
    // the scene that a row varies.
    return {"content/scenes/Main.json",
            "{\"nodes\": [{\"name\": \"Game\", \"components\": [{\"type\": \"GameC\"}, {\"type\": "
            "\"LevelsController\"}, {\"type\": \"SceneLevelsProvider\"}]}, {\"name\": \"Save\", "
            "\"components\": [{\"type\": \"SaveLoadSystem\"}]}, " +
                last + "]}"};
}

/// The fixture's panel template showing the picture at `path`.
Planted PanelShowing(const std::string& path) {
    // The path goes into the JSON unescaped, so it must hold no quotes or backslashes. Only the
    // template is replaced; the main scene stays as the fixture has it.
    return {"content/templates/Panel.json",
            "{\"name\": \"Panel\", \"components\": [{\"type\": \"Image\", \"picture\": \"" + path +
                "\"}]}"};
}

/// A node named "Deep" with `depth` nodes nested in one another below it.
std::string Nested(int depth) {
    // The first loop leaves `depth` objects open and the second closes them, innermost first; the
    // last brace ends the outer node. Nested(1) gives {"name": "Deep", "children": [{"name":
    // "Deep"}]}, so the result is depth + 1 levels deep. Building it with loops keeps a depth of
    // 30000 off this test's own stack.
    std::string text = "{\"name\": \"Deep\"";
    for (int i = 0; i < depth; ++i) text += ", \"children\": [{\"name\": \"Deep\"";
    for (int i = 0; i < depth; ++i) text += "}]";
    return text + "}";
}

// A complete 2 x 2 picture: a maximum of 65535 takes two bytes a sample, so four samples make the
// 8 bytes. As the picture is whole, the refusal has to come from its format and not from missing
// data.
const std::string kBinaryPgm16 = std::string("P5\n2 2\n65535\n") + std::string(8, '\xff');

}  // namespace

// Each row puts something else in the place of ui/pixel.png. The FIFO has no writer, so a loader
// that opened it before checking its type would block, and the row would fail as a hang.
TEST(BadContentInput, APictureIsReadOnlyWhenItIsARegularPngFile) {
    RunBadInputRows({
        {"a 16-bit binary PGM saved as a .png",
         {{"content/ui/pixel.png", kBinaryPgm16}},
         "{run}",
         1,
         "cannot load picture 'ui/pixel.png': not a PNG file (pictures must be PNG)"},
        {"a FIFO as a picture",
         {{"content/ui/pixel.png", "", Planted::Kind::Fifo}},
         "{run}",
         1,
         "ui/pixel.png': it is a FIFO, not a regular file"},
        {"a folder as a picture",
         {{"content/ui/pixel.png", "", Planted::Kind::Folder}},
         "{run}",
         1,
         "ui/pixel.png': it is a folder, not a regular file"},
    });
}

// The limits are tested close to the edge. (16 << 20) + 1 is 16777217 bytes, one more than 16 MB,
// and Nested(255) is 256 levels, the deepest that must still load, which is why that row alone
// expects exit code 0. The 30000 levels show that a depth far past the limit ends in a message and
// not in a stack overflow.
TEST(BadContentInput, SceneFilesThatAreSpecialTooLargeOrTooDeepAreRefusedByName) {
    RunBadInputRows({
        {"a FIFO as the build list",
         {{"content/build.json", "", Planted::Kind::Fifo}},
         "{run}",
         1,
         "build.json: cannot read the file {content}/build.json: it is a FIFO, not a regular file"},
        {"a FIFO as a template",
         {{"content/templates/Panel.json", "", Planted::Kind::Fifo}},
         "{run}",
         1,
         "templates/Panel.json: cannot read the file {content}/templates/Panel.json: it is a FIFO"},
        {"a scene file over 16 MB",
         {{"content/scenes/Main.json", std::string((16 << 20) + 1, ' ')}},
         "{run}",
         1,
         "scenes/Main.json: cannot read the file {content}/scenes/Main.json: it is 16777217 bytes, "
         "more than the 16 MB allowed"},
        {"nodes nested 30000 deep",
         {MainScene(Nested(30000))},
         "{run}",
         1,
         "scenes/Main.json: node 'Deep': field 'children': nodes nested more than 256 deep"},
        {"nodes nested 256 deep load", {MainScene(Nested(255))}, "{run}", 0, "Level loaded"},
    });
}

// The files outside the content folder really exist in the scratch folder, so a refusal cannot be
// mistaken for a missing file. The path ui/../../outside.png climbs from ui to content and then to
// the scratch folder. In the link rows the path's text stays inside the folder, and only following
// the link shows that it leads out.
TEST(BadContentInput, AContentPathOutsideTheContentFolderIsRefusedByName) {
    // A picture the game can load, so only its place can be the reason for refusing it.
    const std::string png = FixtureBytes("ui/pixel.png");
    const Planted outsidePicture{"outside.png", png};
    const Planted outsideTemplate{"outside.json", "{\"name\": \"Outside\"}"};
    RunBadInputRows({
        {"a template above the content folder",
         {outsideTemplate, MainScene("{\"template\": \"../outside.json\"}")},
         "{run}",
         1,
         "scenes/Main.json: node 'Node': field 'template': the path '../outside.json' leads "
         "outside "
         "the content folder"},
        {"a component's template above the content folder",
         {outsideTemplate,
          MainScene("{\"name\": \"Effect\", \"components\": [{\"type\": \"BrickEffect\", "
                    "\"_sparkPrefab\": {\"template\": \"../outside.json\"}}]}")},
         "{run}",
         1,
         "scenes/Main.json: node 'Effect': field 'BrickEffect._sparkPrefab': the path "
         "'../outside.json' leads outside the content folder"},
        {"a template at an absolute path",
         {MainScene("{\"template\": \"/etc/hostname\"}")},
         "{run}",
         1,
         "field 'template': the path '/etc/hostname' is absolute; content paths are relative to "
         "the "
         "content folder"},
        {"a template through a link out of the folder",
         {outsideTemplate,
          {"content/templates/Link.json", "{dir}/outside.json", Planted::Kind::Link},
          MainScene("{\"template\": \"templates/Link.json\"}")},
         "{run}",
         1,
         "templates/Link.json: the path 'templates/Link.json' leads outside the content folder "
         "through a link"},
        {"a picture above the content folder",
         {outsidePicture, PanelShowing("ui/../../outside.png")},
         "{run}",
         1,
         "field 'Image.picture': cannot load picture 'ui/../../outside.png': the path "
         "'ui/../../outside.png' leads outside the content folder"},
        {"a picture through a link out of the folder",
         {outsidePicture,
          {"content/ui/link.png", "{dir}/outside.png", Planted::Kind::Link},
          PanelShowing("ui/link.png")},
         "{run}",
         1,
         "leads outside the content folder through a link"},
        {"a build list naming a scene above the folder",
         {outsideTemplate,
          {"content/build.json", "{\"scenes\": [\"scenes/Main.json\", \"../outside.json\"]}"}},
         "{run}",
         1,
         "build.json: scene 1: the path '../outside.json' leads outside the content folder"},
    });
}
