// graphics_lib_test.cpp: the graphics library on the headless PC: drivers, modes
// and errors; lines' ends, styles and write modes; shapes and fills; clipping to
// the viewport; images with XOR_PUT; text sizes; pages; and the controller left
// as a program's own writes expect it. Pixels are read back from the PC's picture.
#include <cstring>
#include <vector>

#include "dos_fixture.h"
#include "graphics.h"
#include "pc/video_graphics.h"

namespace {

// The pixel value (0-15) at screen (x, y), as the PC shows it.
int shown(int x, int y) {
    pc::PixelFrame f;
    EXPECT_TRUE(pc::video::graphics_frame(pc::test::machine(), f));
    const uint8_t dac = f.at(x, y);
    // The attribute palette maps values to DAC entries: find the value back.
    for (int v = 0; v < 16; ++v)
        if (pc::test::machine().graphics_state().attr_palette[v] == dac) return v;
    return -1;
}

// Screen pixels of value `colour` in the rectangle (inclusive).
int count(int l, int t, int r, int b, int colour) {
    int n = 0;
    for (int y = t; y <= b; ++y)
        for (int x = l; x <= r; ++x)
            n += int(getpixel(x, y)) == colour;
    return n;
}

class GraphLib : public DosTest {
  protected:
    void open(int driver = VGA, int mode = VGAHI) {
        int d = driver, m = mode;
        initgraph(&d, &m, "");
        ASSERT_EQ(graphresult(), grOk);
    }
};

struct DriverCase {
    pc::Adapter adapter;
    int driver, mode;
    int result;               // graphresult after initgraph
    int got_driver, got_mode; // what initgraph sets them to (driver: the error when failing)
    int maxx, maxy;
};

TEST_F(GraphLib, DriversModesAndErrors) {
    using pc::Adapter;
    const DriverCase cases[] = {
        {Adapter::vga, DETECT, 0, grOk, VGA, VGAHI, 639, 479},
        {Adapter::bw, DETECT, 0, grOk, VGA, VGAHI, 639, 479},
        {Adapter::ega, DETECT, 0, grOk, EGA, EGAHI, 639, 349},
        {Adapter::cga, DETECT, 0, grOk, CGA, CGAHI, 639, 199},
        {Adapter::mono, DETECT, 0, grNotDetected, grNotDetected, 0, 0, 0},
        {Adapter::vga, VGA, VGAMED, grOk, VGA, VGAMED, 639, 349},
        {Adapter::vga, CGA, CGAC1, grOk, CGA, CGAC1, 319, 199},
        {Adapter::vga, VGA, 7, grInvalidMode, grInvalidMode, 7, 0, 0},
        {Adapter::vga, MCGA, 0, grInvalidDriver, grInvalidDriver, 0, 0, 0},
        {Adapter::cga, VGA, VGAHI, grNotDetected, grNotDetected, VGAHI, 0, 0},
        {Adapter::ega, VGA, VGAHI, grNotDetected, grNotDetected, VGAHI, 0, 0},
    };
    for (const DriverCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "adapter " << int(c.adapter) << " driver " << c.driver
                                        << " mode " << c.mode);
        pc::test::Options o;
        o.adapter = c.adapter;
        reset_all(o);
        dos::reset_runtime();
        const int text_mode = peekb(0x40, 0x49);
        int d = c.driver, m = c.mode;
        initgraph(&d, &m, "C:\\DRIVERS");
        EXPECT_EQ(graphresult(), c.result);
        EXPECT_EQ(graphresult(), grOk); // read once
        EXPECT_EQ(d, c.got_driver);
        if (c.result != grOk) {
            EXPECT_EQ(peekb(0x40, 0x49), text_mode) << "no mode set";
            continue;
        }
        EXPECT_EQ(m, c.got_mode);
        EXPECT_EQ(getmaxx(), c.maxx);
        EXPECT_EQ(getmaxy(), c.maxy);
        closegraph();
        EXPECT_EQ(peekb(0x40, 0x49), text_mode); // the text mode of before
    }
    EXPECT_STREQ(grapherrormsg(grInvalidMode), "Invalid graphics mode for selected driver");
    EXPECT_STREQ(grapherrormsg(grOk), "No error");
    EXPECT_STREQ(grapherrormsg(12345), "Unknown graphics error");
}

TEST_F(GraphLib, NothingHappensBeforeInitgraph) {
    putpixel(1, 1, 4);
    line(0, 0, 10, 10);
    bar(0, 0, 5, 5);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(peekb(0x40, 0x49), 3);
    EXPECT_EQ(pc::test::cell(0, 0, 0), 0x0720);
}

TEST_F(GraphLib, LineEndsStylesAndXor) {
    open();
    setcolor(14);
    line(10, 10, 50, 30);
    EXPECT_EQ(getpixel(10, 10), 14u);
    EXPECT_EQ(getpixel(50, 30), 14u);
    EXPECT_EQ(getpixel(9, 10), 0u);
    EXPECT_EQ(getpixel(51, 30), 0u);
    EXPECT_EQ(count(0, 0, 639, 479, 14), 41); // one pixel a column of the longer side
    EXPECT_EQ(shown(30, 20), 14);
    // lineto and linerel go on from the current position.
    moveto(100, 100);
    lineto(110, 100);
    linerel(0, 5);
    EXPECT_EQ(getx(), 110);
    EXPECT_EQ(gety(), 105);
    EXPECT_EQ(count(100, 100, 110, 105, 14), 11 + 5);
    // A dotted line: two on, two off.
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    line(200, 50, 215, 50);
    std::string dots;
    for (int x = 200; x <= 215; ++x)
        dots += getpixel(x, 50) ? '#' : '.';
    EXPECT_EQ(dots, "##..##..##..##..");
    // A thick horizontal line is three rows.
    setlinestyle(SOLID_LINE, 0, THICK_WIDTH);
    line(300, 200, 310, 200);
    EXPECT_EQ(count(300, 199, 310, 201, 14), 33);
    // XOR_PUT twice leaves the screen as it was.
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setwritemode(XOR_PUT);
    setcolor(3);
    line(10, 10, 50, 30);
    EXPECT_EQ(getpixel(10, 10), 14u ^ 3u);
    line(10, 10, 50, 30);
    EXPECT_EQ(getpixel(10, 10), 14u);
    EXPECT_EQ(count(0, 0, 639, 479, 14 ^ 3), 0);
    // A style outside the list is refused.
    setlinestyle(9, 0, NORM_WIDTH);
    EXPECT_EQ(graphresult(), grError);
}

TEST_F(GraphLib, BarsAndFillPatterns) {
    open();
    setfillstyle(SOLID_FILL, 4);
    bar(10, 20, 29, 39);
    EXPECT_EQ(count(10, 20, 29, 39, 4), 400);
    EXPECT_EQ(count(0, 0, 100, 100, 4), 400); // nothing outside
    // A hatch: its pattern is aligned to the screen, set bits the fill colour,
    // clear bits the background.
    setfillstyle(HATCH_FILL, 2);
    bar(64, 64, 71, 71);
    const char *rows[] = {"########", "#...#...", "#...#...", "#...#..."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(getpixel(64 + x, 64 + y), rows[y][x] == '#' ? 2u : 0u) << x << "," << y;
    // bar3d draws the outline in the current colour around the fill.
    setcolor(15);
    setfillstyle(SOLID_FILL, 1);
    bar3d(100, 100, 120, 130, 8, 1);
    EXPECT_EQ(getpixel(100, 100), 15u);
    EXPECT_EQ(getpixel(110, 115), 1u);
    EXPECT_EQ(getpixel(128, 94), 15u); // the depth's top right corner
    // The user's pattern.
    const char checker[8] = {char(0xAA), 0x55, char(0xAA), 0x55,
                             char(0xAA), 0x55, char(0xAA), 0x55};
    setfillpattern(checker, 9);
    bar(200, 200, 201, 201);
    EXPECT_EQ(getpixel(200, 200), 9u);
    EXPECT_EQ(getpixel(201, 200), 0u);
    EXPECT_EQ(getpixel(200, 201), 0u);
}

TEST_F(GraphLib, CirclesArcsAndSectors) {
    open();
    setcolor(15);
    circle(320, 240, 50);
    for (auto [x, y] : {std::pair{370, 240}, {270, 240}, {320, 190}, {320, 290}})
        EXPECT_EQ(getpixel(x, y), 15u) << x << "," << y;
    EXPECT_EQ(getpixel(320, 240), 0u);
    EXPECT_EQ(count(200, 150, 440, 330, 15), count(269, 189, 371, 291, 15)); // nothing stray
    // An arc of the top right quarter: its ends are where getarccoords says.
    cleardevice();
    arc(100, 100, 0, 90, 30);
    arccoordstype a;
    getarccoords(&a);
    EXPECT_EQ(a.xstart, 130);
    EXPECT_EQ(a.ystart, 100);
    EXPECT_EQ(a.xend, 100);
    EXPECT_EQ(a.yend, 70);
    EXPECT_EQ(getpixel(130, 100), 15u);
    EXPECT_EQ(getpixel(100, 70), 15u);
    EXPECT_EQ(getpixel(70, 100), 0u);
    EXPECT_EQ(getpixel(100, 130), 0u);
    // A pie slice of the same quarter is filled inside and only there.
    setfillstyle(SOLID_FILL, 4);
    pieslice(300, 300, 0, 90, 40);
    EXPECT_EQ(getpixel(315, 285), 4u);
    EXPECT_EQ(getpixel(285, 315), 0u);
    EXPECT_EQ(getpixel(285, 285), 0u);
    EXPECT_EQ(getpixel(340, 300), 15u); // the outline
    // A filled ellipse: the fill inside, the outline at the radii.
    fillellipse(500, 100, 60, 20);
    EXPECT_EQ(getpixel(500, 100), 4u);
    EXPECT_EQ(getpixel(555, 100), 4u);
    EXPECT_EQ(getpixel(560, 100), 15u);
    EXPECT_EQ(getpixel(500, 80), 15u);
    EXPECT_EQ(getpixel(500, 78), 0u);
}

TEST_F(GraphLib, CirclesAreRoundOnTheTallerPixelsOfVgaMed) {
    open(VGA, VGAMED);
    int xasp = 0, yasp = 0;
    getaspectratio(&xasp, &yasp);
    EXPECT_LT(xasp, yasp);
    setcolor(15);
    circle(320, 175, 100);
    const int yr = (100 * xasp + yasp / 2) / yasp;
    EXPECT_EQ(getpixel(420, 175), 15u);
    EXPECT_EQ(getpixel(320, 175 - yr), 15u);
    EXPECT_EQ(getpixel(320, 75), 0u);
}

TEST_F(GraphLib, PolygonsAndFloodFill) {
    open();
    setcolor(14);
    setfillstyle(SOLID_FILL, 2);
    const int triangle[] = {100, 100, 200, 100, 150, 180};
    fillpoly(3, triangle);
    EXPECT_EQ(getpixel(150, 130), 2u);
    EXPECT_EQ(getpixel(100, 100), 14u);
    EXPECT_EQ(getpixel(150, 180), 14u);
    EXPECT_EQ(getpixel(110, 170), 0u);
    // drawpoly joins the points it gets, no more.
    const int open_path[] = {300, 100, 340, 100, 340, 140};
    drawpoly(3, open_path);
    EXPECT_EQ(getpixel(320, 100), 14u);
    EXPECT_EQ(getpixel(320, 120), 0u);
    // A flood fill stays inside its border, even with a pattern that holds the
    // border's colour.
    rectangle(400, 300, 460, 340);
    setfillstyle(XHATCH_FILL, 14);
    floodfill(430, 320, 14);
    EXPECT_GT(count(401, 301, 459, 339, 14), 0);
    EXPECT_GT(count(401, 301, 459, 339, 0), 0);
    EXPECT_EQ(count(380, 280, 399, 360, 14), 0);
    EXPECT_EQ(count(461, 280, 480, 360, 14), 0);
    setfillstyle(SOLID_FILL, 5);
    rectangle(500, 300, 520, 310);
    floodfill(510, 305, 14);
    EXPECT_EQ(count(501, 301, 519, 309, 5), 19 * 9);
    EXPECT_EQ(getpixel(500, 305), 14u);
}

TEST_F(GraphLib, TheViewportMovesAndClips) {
    open();
    setviewport(100, 100, 199, 149, 1);
    setcolor(12);
    putpixel(0, 0, 12);
    EXPECT_EQ(shown(100, 100), 12);
    line(-50, -50, 300, 300); // crosses the viewport corner to corner
    EXPECT_EQ(count(0, 0, 639, 479, 12), 50) << "only the part inside: 50 rows";
    EXPECT_EQ(shown(149, 149), 12);
    EXPECT_EQ(shown(150, 150), 0);
    setfillstyle(SOLID_FILL, 3);
    bar(90, 40, 500, 500);
    EXPECT_EQ(count(0, 0, 639, 479, 3), 10 * 10);
    // clearviewport clears only the viewport, and the position goes to its corner.
    clearviewport();
    EXPECT_EQ(count(0, 0, 639, 479, 3), 0);
    // Without clipping, drawing runs past it.
    setviewport(100, 100, 199, 149, 0);
    line(-50, -50, 300, 300);
    EXPECT_EQ(shown(50, 50), 12);
    EXPECT_EQ(shown(400, 400), 12);
    // A viewport off the screen is refused and the old one stays.
    setviewport(600, 0, 700, 10, 1);
    EXPECT_EQ(graphresult(), grError);
    viewporttype v;
    getviewsettings(&v);
    EXPECT_EQ(v.left, 100);
    EXPECT_EQ(v.right, 199);
}

TEST_F(GraphLib, ImagesWithXorPutRestoreTheScreen) {
    open();
    setfillstyle(SOLID_FILL, 9);
    bar(10, 10, 40, 30);
    setcolor(14);
    line(10, 10, 40, 30);
    const unsigned size = imagesize(10, 10, 40, 30);
    EXPECT_EQ(size, 4u + 16u * 21u); // 31 pixels of 4 bits: 16 bytes a row
    std::vector<uint8_t> image(size);
    getimage(10, 10, 40, 30, image.data());
    setfillstyle(LTSLASH_FILL, 6);
    bar(190, 190, 259, 259);
    std::vector<unsigned> drawn;
    for (int y = 190; y < 260; ++y)
        for (int x = 190; x < 260; ++x)
            drawn.push_back(getpixel(x, y));
    putimage(200, 200, image.data(), XOR_PUT);
    EXPECT_EQ(getpixel(200, 200), drawn[10 * 70 + 10] ^ 14u); // the line's first pixel
    EXPECT_EQ(getpixel(201, 200), drawn[10 * 70 + 11] ^ 9u);
    putimage(200, 200, image.data(), XOR_PUT);
    std::vector<unsigned> after;
    for (int y = 190; y < 260; ++y)
        for (int x = 190; x < 260; ++x)
            after.push_back(getpixel(x, y));
    EXPECT_EQ(after, drawn);
    // COPY_PUT puts it as it was taken; NOT_PUT inverts; AND and OR combine.
    putimage(300, 300, image.data(), COPY_PUT);
    EXPECT_EQ(getpixel(300, 300), 14u);
    EXPECT_EQ(getpixel(301, 300), 9u);
    putimage(300, 300, image.data(), NOT_PUT);
    EXPECT_EQ(getpixel(301, 300), 6u);
    putimage(300, 300, image.data(), OR_PUT);
    EXPECT_EQ(getpixel(301, 300), 15u);
    putimage(300, 300, image.data(), AND_PUT);
    EXPECT_EQ(getpixel(301, 300), 9u);
    // An image put partly outside the viewport is clipped.
    setviewport(0, 0, 310, 479, 1);
    putimage(300, 100, image.data(), COPY_PUT);
    EXPECT_EQ(shown(310, 101), 9);
    EXPECT_EQ(shown(311, 101), 0);
}

TEST_F(GraphLib, AnImageTooLargeForItsSizeIsNotStored) {
    open();
    EXPECT_EQ(imagesize(0, 0, 639, 479), 0xFFFFu); // 640 x 480 at 4 bits is past 64 KiB
    std::vector<uint8_t> buffer(0xFFFF, 0xA5);
    getimage(0, 0, 639, 479, buffer.data());
    EXPECT_EQ(graphresult(), grError);
    for (uint8_t b : buffer)
        ASSERT_EQ(b, 0xA5);
}

TEST_F(GraphLib, TextSizesAndTheCurrentPosition) {
    open();
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(textheight("abc"), 8);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    EXPECT_EQ(textwidth("abc"), 72);
    EXPECT_EQ(textheight("abc"), 24);
    // A stroked font's name is taken and drawn with the 8x8 font.
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(textheight("A"), 24);
    settextstyle(99, HORIZ_DIR, 1);
    EXPECT_EQ(graphresult(), grInvalidFontNum);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(10);
    moveto(20, 20);
    outtext("I");
    EXPECT_EQ(getx(), 36);
    // 'I' of the 8x8 font doubled: its stem is four pixels wide.
    EXPECT_EQ(count(20, 20, 35, 35, 10) > 0, true);
    // Centred on both axes: the text's box sits around the point.
    settextjustify(CENTER_TEXT, CENTER_TEXT);
    outtextxy(320, 240, "II");
    EXPECT_EQ(count(0, 0, 639, 479, 10), 3 * count(20, 20, 35, 35, 10));
    EXPECT_EQ(count(304, 232, 335, 247, 10), count(20, 20, 35, 35, 10) * 2);
    // Vertical text runs upwards from the point.
    cleardevice();
    settextjustify(LEFT_TEXT, BOTTOM_TEXT);
    settextstyle(DEFAULT_FONT, VERT_DIR, 1);
    outtextxy(100, 100, "--");
    EXPECT_GT(count(100, 85, 107, 100, 10), 0);
    EXPECT_EQ(count(108, 0, 639, 479, 10), 0);
}

TEST_F(GraphLib, PagesOfVgaMed) {
    open(VGA, VGAMED);
    setactivepage(1);
    putpixel(5, 5, 13);
    EXPECT_EQ(getpixel(5, 5), 13u);
    EXPECT_EQ(shown(5, 5), 0);
    setvisualpage(1);
    EXPECT_EQ(shown(5, 5), 13);
    setactivepage(0);
    EXPECT_EQ(getpixel(5, 5), 0u);
}

TEST_F(GraphLib, BackgroundAndPalette) {
    open();
    setbkcolor(BLUE);
    EXPECT_EQ(getbkcolor(), BLUE);
    pc::PixelFrame f;
    ASSERT_TRUE(pc::video::graphics_frame(pc::test::machine(), f));
    const uint8_t bg = f.at(0, 0);
    EXPECT_EQ(f.rgb[3 * bg + 2], 170); // blue
    EXPECT_EQ(f.rgb[3 * bg], 0);
    // setpalette: colour 4 shows EGA colour 3Eh (yellow).
    setpalette(4, EGA_YELLOW);
    putpixel(1, 1, 4);
    ASSERT_TRUE(pc::video::graphics_frame(pc::test::machine(), f));
    const uint8_t e = f.at(1, 1);
    EXPECT_EQ(f.rgb[3 * e], 255);
    EXPECT_EQ(f.rgb[3 * e + 1], 255);
    EXPECT_EQ(f.rgb[3 * e + 2], 85);
    palettetype p;
    getpalette(&p);
    EXPECT_EQ(p.size, 16);
    EXPECT_EQ(p.colors[4], EGA_YELLOW);
    EXPECT_EQ(getdefaultpalette()->colors[4], EGA_RED);
}

TEST_F(GraphLib, TheControllerIsLeftForTheProgramsOwnWrites) {
    open();
    setfillstyle(SOLID_FILL, 4);
    bar(0, 0, 100, 10);
    putpixel(200, 0, 3);
    (void)getpixel(200, 0);
    // A program's own byte at A000h in write mode 0 goes to all four planes.
    pokeb(0xA000, 80 * 20, 0xFF);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(getpixel(x, 20), 15u);
    EXPECT_EQ(getpixel(8, 20), 0u);
}

TEST_F(GraphLib, CgaModesInTheirMemory) {
    open(CGA, CGAC1);
    putpixel(1, 0, 3);
    putpixel(0, 1, 2);
    EXPECT_EQ(peekb(0xB800, 0), 0x30);
    EXPECT_EQ(peekb(0xB800, 0x2000), 0x80);
    EXPECT_EQ(getpixel(1, 0), 3u);
    EXPECT_EQ(getmaxcolor(), 3);
    setgraphmode(CGAHI);
    EXPECT_EQ(getmaxx(), 639);
    putpixel(9, 3, 1);
    EXPECT_EQ(peekb(0xB800, 0x2000 + 80 + 1), 0x40);
}

} // namespace

namespace {

// Coordinates and sizes far past the screen draw what lands on it and return at
// once (the PC's ints were 16 bits; these are not).
TEST_F(GraphLib, FarCoordinatesDrawTheirVisiblePartAndEnd) {
    open();
    setcolor(14);
    line(0, 0, 2000000000, 0);
    EXPECT_EQ(getpixel(639, 0), 14u);
    setfillstyle(SOLID_FILL, 2);
    bar(10, 10, 12, 2000000000);
    EXPECT_EQ(getpixel(11, 479), 2u);
    setfillstyle(HATCH_FILL, 3);
    bar(-2000000000, 100, 2000000000, 100);
    EXPECT_EQ(getpixel(0, 100), 3u); // the hatch's full row at y 100 (100 mod 8 = 4)
    setfillstyle(SOLID_FILL, 5);
    fillellipse(320, 240, 1000000000, 1000000000);
    EXPECT_EQ(getpixel(5, 400), 5u);
    pieslice(320, 240, 0, 90, 1000000000);
    circle(320, 240, 1000000000);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, USER_CHAR_SIZE);
    setusercharsize(1000000, 1, 1000000, 1);
    outtextxy(0, 0, "W");
    // An image whose header says 65536 x 65536 is read only where it lands: the
    // ten rows on the screen (32768 bytes each) are all the buffer holds.
    std::vector<uint8_t> image(4 + 10 * 32768, 0x11);
    image[0] = image[1] = image[2] = image[3] = 0xFF;
    putimage(600, 470, image.data(), COPY_PUT);
    EXPECT_EQ(getpixel(639, 479), 1u);
}

} // namespace
