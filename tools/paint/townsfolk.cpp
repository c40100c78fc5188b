// Standing pictures of the innkeeper アリス and the shopkeeper クロウリー,
// 200 x 400 like the party's (drawn at 100 x 200 and doubled). The inn and
// the shop put a standing picture's feet at y 300, so its top 100 pixels lie
// above the screen: these figures stand in the lower three quarters.
#include <cmath>
#include <stdexcept>

#include "fieldart.h"

namespace bw::paint {

namespace {

// Same value as pal::ink in tiles.h; a change here leaves the map chips' ink as it was.
const Color kInk = rgb(40, 26, 24);

// (x, y) is the top left of the 4 x 4 white. The iris fills the middle two columns, so white shows
// on both sides, and the highlight has to follow it or be painted over. The lash line sits one row
// above and sticks out a pixel at each end.
void openEye(Canvas& c, int x, int y, Color iris) {
    c.fillRect(x, y, 4, 4, rgb(250, 250, 250));
    c.fillRect(x + 1, y, 2, 4, iris);
    c.fillRect(x + 1, y + 2, 2, 1, shade(iris, 0.6));
    c.set(x + 1, y, rgb(255, 255, 255));
    c.hline(x - 1, x + 4, y - 1, kInk);
}

// Parts are painted back to front, so the order of the calls decides what hides what. At this half
// scale the rows above the screen are y 0 to 49; the highest point, the bow at hy - 19 = 59, stays
// below them.
Canvas alice() {
    Canvas c(100, 200);
    const int cx = 50;
    const Color skin = rgb(250, 222, 196), skinShade = rgb(226, 192, 166), hair = rgb(156, 92, 52),
                hairDark = rgb(112, 62, 34), hairLight = rgb(194, 128, 80), dress = rgb(76, 146, 104),
                dressDark = rgb(54, 112, 80), apron = rgb(248, 246, 238), apronShade = rgb(220, 216, 204),
                ribbon = rgb(210, 60, 60), boot = rgb(110, 60, 40);
    // legs and boots under the skirt
    c.fillRect(cx - 9, 170, 7, 22, rgb(240, 230, 220));
    // The right leg is darker than the left, matching the darker strip on the right of the skirt,
    // as if lit from the left.
    c.fillRect(cx + 2, 170, 7, 22, rgb(226, 214, 204));
    // The boots start at y 186 and cover the last six rows of the legs, which run to y 191.
    c.fillRect(cx - 11, 186, 10, 8, boot);
    c.fillRect(cx + 1, 186, 10, 8, boot);
    // skirt and bodice
    c.fillPolygon({{cx - 16.0, 132}, {cx + 16.0, 132}, {cx + 30.0, 176}, {cx - 30.0, 176}}, dress);
    // The dark strip reuses the skirt's two right-hand corners, so it shades without changing the
    // silhouette. Move one and the other must follow.
    c.fillPolygon({{cx + 6.0, 132}, {cx + 16.0, 132}, {cx + 30.0, 176}, {cx + 14.0, 176}}, dressDark);
    // The bodice reaches y 134 while the skirt begins at 132, an overlap that leaves no gap at the
    // waist.
    c.fillPolygon({{cx - 15.0, 100}, {cx + 15.0, 100}, {cx + 13.0, 134}, {cx - 13.0, 134}}, dress);
    c.fillRect(cx - 13, 126, 26, 6, rgb(120, 70, 40));  // a belt with a ring of keys
    c.fillCircle(cx + 10, 134, 3, rgb(212, 164, 70));
    c.fillCircle(cx + 10, 134, 1.8, rgb(120, 70, 40));
    c.fillRect(cx + 9, 136, 2, 6, rgb(212, 164, 70));
    c.fillRect(cx + 12, 136, 2, 5, rgb(180, 132, 56));
    // the apron with a pocket and a frill
    c.fillPolygon({{cx - 10.0, 106}, {cx + 10.0, 106}, {cx + 12.0, 126}, {cx - 12.0, 126}}, apron);
    // The bib above ends at y 126 and this part starts at 130, which leaves a strip of the belt
    // visible between them.
    c.fillPolygon({{cx - 12.0, 130}, {cx + 12.0, 130}, {cx + 18.0, 168}, {cx - 18.0, 168}}, apron);
    c.fillPolygon({{cx + 2.0, 130}, {cx + 12.0, 130}, {cx + 18.0, 168}, {cx + 8.0, 168}}, apronShade);
    // Ten discs of radius 2, spaced 4 pixels apart, just touch and give the hem its scalloped
    // edge.
    for (int x = cx - 18; x <= cx + 18; x += 4) c.fillCircle(x, 168, 2, apron);
    c.fillRect(cx - 8, 142, 10, 8, apronShade);
    c.hline(cx - 8, cx + 1, 142, rgb(200, 196, 184));
    // Painted after the pocket: it covers y 138 to 142, so it stands out above the pocket's top
    // line at 142.
    c.fillRect(cx - 6, 138, 2, 5, rgb(240, 200, 90));  // a pencil in the pocket
    // arms: the left on her hip, the right raised in a wave
    c.fillPolygon({{cx - 15.0, 102}, {cx - 9.0, 106}, {cx - 20.0, 128}, {cx - 26.0, 124}}, dress);
    // The forearm shares the points (cx - 26, 124) and (cx - 20, 128) with the sleeve, so the
    // elbow has no gap. The raised arm joins its sleeve in the same way.
    c.fillPolygon({{cx - 26.0, 124}, {cx - 20.0, 128}, {cx - 12.0, 132}, {cx - 14.0, 126}}, skin);
    c.fillPolygon({{cx + 15.0, 102}, {cx + 10.0, 108}, {cx + 26.0, 104}, {cx + 30.0, 98}}, dressDark);
    c.fillPolygon({{cx + 26.0, 104}, {cx + 30.0, 98}, {cx + 34.0, 80}, {cx + 29.0, 80}}, skin);
    c.fillEllipse(cx + 32, 76, 4.5, 5.5, skin);
    // Two darker lines over the palm separate the fingers.
    c.line(cx + 30, 72, cx + 30, 76, skinShade);
    c.line(cx + 33, 71, cx + 33, 76, skinShade);
    // puffed sleeves
    c.fillEllipse(cx - 15, 104, 6, 5, dress);
    // The puffs come after the arms so that they hide the joints at the shoulders.
    c.fillEllipse(cx + 16, 103, 6, 5, dressDark);
    c.hline(cx - 6, cx + 6, 100, apron);  // collar
    c.fillRect(cx - 4, 96, 8, 5, skinShade);  // neck
    // head
    const int hy = 78;
    // The head, braid and bow are placed relative to hy and move with it; the neck and collar use
    // fixed rows and would stay behind. This ellipse is larger than the face and sits 4 pixels
    // higher, so hair frames the top and sides.
    c.fillEllipse(cx, hy - 4, 15, 14, hairDark);  // hair behind
    c.fillEllipse(cx, hy, 11.5, 13, skin);
    // Translucent and shifted right and down, so the skin shows through and the upper left of the
    // face stays bright.
    c.fillEllipse(cx + 3, hy + 3, 8, 9, withAlpha(skinShade, 90));
    c.fillEllipse(cx - 11.5, hy + 1, 2, 3, skin);
    // The ears are centred on the face's side edges, and the side locks painted later overlap
    // them.
    c.fillEllipse(cx + 11.5, hy + 1, 2, 3, skin);
    // a smiling face
    openEye(c, cx - 7, hy - 1, rgb(70, 120, 60));
    // The eyes span cx - 7 to cx - 4 and cx + 4 to cx + 7, mirrored about cx. The highlights are
    // not mirrored, as both come from the same side.
    openEye(c, cx + 4, hy - 1, rgb(70, 120, 60));
    c.line(cx - 8, hy - 5, cx - 4, hy - 6, hairDark);
    c.line(cx + 4, hy - 6, cx + 8, hy - 5, hairDark);
    c.set(cx, hy + 4, skinShade);
    c.hline(cx - 2, cx + 2, hy + 8, rgb(150, 60, 60));
    // The corner pixels lie one row above the mouth line, which turns it into a smile.
    c.set(cx - 3, hy + 7, rgb(150, 60, 60));
    c.set(cx + 3, hy + 7, rgb(150, 60, 60));
    // Goes over the middle three pixels of the mouth, leaving one dark pixel of the line at either
    // end.
    c.fillRect(cx - 1, hy + 8, 3, 1, rgb(220, 110, 110));
    c.hline(cx - 10, cx - 8, hy + 5, rgb(250, 150, 150, 180));
    c.hline(cx + 8, cx + 10, hy + 5, rgb(250, 150, 150, 180));
    // fringe, a side braid over her shoulder and a red ribbon
    c.fillEllipse(cx, hy - 9, 13, 7, hair);
    c.fillPolygon({{cx - 13.0, hy - 8.0}, {cx - 7.0, hy - 8.0}, {cx - 10.0, hy + 6.0}, {cx - 13.0, hy + 2.0}}, hair);
    c.fillPolygon({{cx + 7.0, hy - 8.0}, {cx + 13.0, hy - 8.0}, {cx + 13.0, hy + 2.0}, {cx + 10.0, hy + 4.0}}, hair);
    c.fillPolygon({{cx - 6.0, hy - 11.0}, {cx + 2.0, hy - 11.0}, {cx - 3.0, hy - 3.0}}, hair);
    c.fillPolygon({{cx + 1.0, hy - 11.0}, {cx + 8.0, hy - 10.0}, {cx + 6.0, hy - 4.0}}, hair);
    c.hline(cx - 6, cx + 6, hy - 15, hairLight);
    // Six lobes 5 pixels apart and about 6 high overlap into one braid. k % 2 pushes every other
    // lobe a pixel to the right for the woven look, and the dark diagonal marks the strand.
    for (int k = 0; k < 6; ++k) {
        int by = hy + 8 + k * 5;
        c.fillEllipse(cx + 13 + (k % 2), by, 3.5, 3, hair);
        c.line(cx + 11, by - 1, cx + 15, by + 1, hairDark);
    }
    c.fillRect(cx + 11, hy + 38, 5, 4, ribbon);
    c.fillPolygon({{cx + 8.0, hy - 14.0}, {cx + 16.0, hy - 19.0}, {cx + 16.0, hy - 9.0}}, ribbon);
    c.fillPolygon({{cx + 16.0, hy - 14.0}, {cx + 23.0, hy - 18.0}, {cx + 22.0, hy - 8.0}}, shade(ribbon, 0.8));
    // The knot comes after both loops to cover the place where they meet.
    c.fillCircle(cx + 16, hy - 14, 2, shade(ribbon, 1.2));
    // The outline comes last because it has to follow the finished figure; a part added after it
    // would have no ink edge.
    c.outline(kInk);
    return c;
}

// Built in the same back to front order as alice(), starting with the staff, so that the hand can
// later close over it.
Canvas crowley() {
    Canvas c(100, 200);
    const int cx = 50;
    const Color skin = rgb(236, 200, 170), skinShade = rgb(206, 168, 140), robe = rgb(86, 52, 124),
                robeDark = rgb(60, 34, 92), robeLight = rgb(118, 78, 160), beard = rgb(238, 238, 242),
                beardShade = rgb(200, 200, 212), brass = rgb(212, 164, 70), brassLight = rgb(250, 222, 140),
                staff = rgb(120, 84, 50);
    // the staff behind him, a crystal at its top
    c.fillRect(cx - 33, 62, 4, 134, staff);
    c.vline(cx - 32, 62, 195, shade(staff, 1.3));
    // The glow goes down before the crystal, which would otherwise be tinted by it.
    c.glow(cx - 31, 56, 14, rgb(140, 240, 255, 170), 0.8);
    c.fillPolygon({{cx - 31.0, 44}, {cx - 26.0, 56}, {cx - 31.0, 66}, {cx - 36.0, 56}}, rgb(120, 220, 250));
    // Covers the left half of the crystal, split along its vertical axis at cx - 31, to give it a
    // lit facet.
    c.fillPolygon({{cx - 31.0, 44}, {cx - 31.0, 66}, {cx - 36.0, 56}}, rgb(190, 245, 255));
    // The collar hides the joint between the crystal's lower point at y 66 and the staff's top at
    // 62.
    c.fillRect(cx - 34, 64, 7, 3, brass);
    // the robe to the floor, a little stooped
    c.fillPolygon({{cx - 18.0, 106}, {cx + 18.0, 106}, {cx + 30.0, 196}, {cx - 30.0, 196}}, robe);
    // Shares the robe's right edge, so a change to the robe's corners has to be repeated here.
    c.fillPolygon({{cx + 8.0, 110}, {cx + 18.0, 106}, {cx + 30.0, 196}, {cx + 14.0, 196}}, robeDark);
    c.fillPolygon({{cx - 3.0, 110}, {cx + 3.0, 110}, {cx + 5.0, 196}, {cx - 5.0, 196}}, brass);
    c.hline(cx - 30, cx + 30, 195, brass);
    c.hline(cx - 30, cx + 30, 194, brassLight);
    // The remainders scatter the stars without a random source, so the picture is the same on each
    // run. For k = 1 they are 17 and 23, which puts a star at (cx - 5, 153).
    for (int k = 0; k < 6; ++k) {
        // little stars on the robe
        int sx = cx - 22 + (k * 17) % 40, sy = 130 + (k * 23) % 56;
        c.set(sx, sy, brassLight);
        c.set(sx - 1, sy, brass);
        c.set(sx + 1, sy, brass);
        c.set(sx, sy - 1, brass);
        c.set(sx, sy + 1, brass);
    }
    c.fillRect(cx - 18, 142, 36, 4, rgb(60, 30, 40));  // a sash with a pouch
    // The pouch begins two rows above the sash's lower edge, so it appears to hang from it.
    c.fillRect(cx + 8, 144, 9, 10, rgb(140, 90, 50));
    c.hline(cx + 8, cx + 16, 144, rgb(180, 124, 70));
    // sleeves: one hand on the staff, the other holding up a bubbling flask
    c.fillPolygon({{cx - 18.0, 108}, {cx - 10.0, 112}, {cx - 24.0, 138}, {cx - 34.0, 132}}, robeLight);
    // Painted over the staff, which spans cx - 33 to cx - 30, so the hand seems to grip it.
    c.fillEllipse(cx - 31, 134, 5, 4.5, skin);
    c.fillPolygon({{cx + 18.0, 108}, {cx + 10.0, 114}, {cx + 22.0, 130}, {cx + 32.0, 122}}, robeDark);
    c.fillEllipse(cx + 28, 124, 4.5, 4, skin);
    c.glow(cx + 29, 113, 12, rgb(150, 255, 170, 150), 0.7);
    c.fillCircle(cx + 29, 114, 6, rgb(210, 236, 236));
    // The liquid is smaller than the glass and centred a pixel lower, which leaves about 2.5
    // pixels of empty glass above it and 0.5 below.
    c.fillCircle(cx + 29, 115, 4.5, rgb(110, 220, 130));
    c.fillRect(cx + 27, 104, 4, 5, rgb(210, 236, 236));
    // The stopper covers the top row of the flask's neck.
    c.fillRect(cx + 27, 103, 4, 2, rgb(150, 110, 70));
    c.set(cx + 27, 112, rgb(240, 255, 240));
    c.fillCircle(cx + 31, 99, 1.2, rgb(180, 250, 200));
    c.fillCircle(cx + 28, 95, 1, rgb(180, 250, 200));
    // head: an old face with round spectacles and bushy brows
    const int hy = 92;
    c.fillEllipse(cx, hy, 11, 12, skin);
    c.fillEllipse(cx + 3, hy + 3, 7, 8, withAlpha(skinShade, 100));
    c.fillEllipse(cx - 11, hy + 1, 2, 3.5, skin);
    c.fillEllipse(cx + 11, hy + 1, 2, 3.5, skin);
    c.hline(cx - 8, cx - 3, hy - 8, rgb(150, 130, 110));  // forehead lines
    c.hline(cx + 3, cx + 8, hy - 8, rgb(150, 130, 110));
    // the long beard and moustache
    c.fillPolygon({{cx - 11.0, hy + 2.0}, {cx + 11.0, hy + 2.0}, {cx + 9.0, hy + 30.0}, {cx + 2.0, hy + 46.0},
                   {cx - 3.0, hy + 42.0}, {cx - 10.0, hy + 24.0}},
                  beard);
    // Reuses three points of the beard's right side, so both polygons must change together. The
    // beard hangs to hy + 46 = 138, over the robe painted earlier.
    c.fillPolygon({{cx + 2.0, hy + 10.0}, {cx + 11.0, hy + 2.0}, {cx + 9.0, hy + 30.0}, {cx + 2.0, hy + 46.0}},
                  beardShade);
    for (int k = 0; k < 5; ++k) c.line(cx - 6 + k * 3, hy + 14, cx - 4 + k * 3, hy + 30, beardShade);
    // Moustache and mouth follow the beard, which would otherwise cover them. The two halves
    // overlap at cx, and the mouth shows just beneath.
    c.fillEllipse(cx - 4, hy + 7, 5, 2, beard);
    c.fillEllipse(cx + 4, hy + 7, 5, 2, beard);
    c.hline(cx - 2, cx + 2, hy + 10, rgb(150, 80, 80));
    c.set(cx, hy + 4, skinShade);
    c.set(cx + 1, hy + 4, skinShade);
    // eyes smiling behind the spectacles
    c.hline(cx - 7, cx - 4, hy - 1, kInk);
    // The end pixels lie one row below the lid line, so each eye is a closed arch bending upwards.
    c.set(cx - 8, hy, kInk);
    c.set(cx - 3, hy, kInk);
    c.hline(cx + 4, cx + 7, hy - 1, kInk);
    c.set(cx + 3, hy, kInk);
    c.set(cx + 8, hy, kInk);
    c.circle(cx - 5.5, hy, 4.2, brass);
    c.circle(cx + 5.5, hy, 4.2, brass);
    c.hline(cx - 2, cx + 2, hy - 1, brass);
    // Both glints sit up and to the left of their lens centre, again as if lit from one side.
    c.set(cx - 7, hy - 2, rgb(255, 255, 255));
    c.set(cx + 4, hy - 2, rgb(255, 255, 255));
    // Painted after the spectacles so that the brows overlap the tops of the frames.
    c.fillEllipse(cx - 6, hy - 5, 4, 1.6, beard);
    c.fillEllipse(cx + 6, hy - 5, 4, 1.6, beard);
    c.fillPolygon({{cx - 12.0, hy - 4.0}, {cx - 10.0, hy + 6.0}, {cx - 13.0, hy + 8.0}}, beard);
    c.fillPolygon({{cx + 12.0, hy - 4.0}, {cx + 10.0, hy + 6.0}, {cx + 13.0, hy + 8.0}}, beard);
    // the tall pointed hat, bent at the tip, with a brass band and a star
    c.fillEllipse(cx, hy - 10, 22, 4.5, robeDark);
    // Smaller than the ellipse before it and a pixel higher, so a dark edge remains as the
    // underside of the brim.
    c.fillEllipse(cx, hy - 11, 20, 3.5, robe);
    c.fillPolygon({{cx - 13.0, hy - 11.0}, {cx + 13.0, hy - 11.0}, {cx + 6.0, hy - 32.0}, {cx + 12.0, hy - 40.0},
                   {cx + 2.0, hy - 34.0}},
                  robe);
    c.fillPolygon({{cx + 3.0, hy - 11.0}, {cx + 13.0, hy - 11.0}, {cx + 6.0, hy - 32.0}}, robeDark);
    c.fillPolygon({{cx - 12.0, hy - 15.0}, {cx + 12.0, hy - 15.0}, {cx + 11.0, hy - 19.0}, {cx - 11.0, hy - 19.0}},
                  brass);
    c.hline(cx - 11, cx + 11, hy - 19, brassLight);
    // Outer and inner points alternate round a centre near cx - 2. The star dips one row below the
    // band's top edge, so it must follow the band.
    c.fillPolygon({{cx - 2.0, hy - 26.0}, {cx - 0.5, hy - 23.0}, {cx + 2.5, hy - 23.0}, {cx, hy - 21.0},
                   {cx + 1.0, hy - 18.0}, {cx - 2.0, hy - 20.0}, {cx - 5.0, hy - 18.0}, {cx - 4.0, hy - 21.0},
                   {cx - 6.5, hy - 23.0}, {cx - 3.5, hy - 23.0}},
                  brassLight);
    c.fillCircle(cx + 12, hy - 40, 2, brass);
    c.outline(kInk);
    return c;
}

}  // namespace

void paintTownsfolk(const std::string& name, const std::string& dataDir) {
    // A placeholder that one of the painters replaces.
    Canvas c(1, 1);
    if (name == "alice") c = alice();
    else if (name == "crowley") c = crowley();
    else throw std::runtime_error("no standing picture " + name);
    // Doubling gives the 200 x 400 size. The name serves as the file name too, and an unknown one
    // has already thrown, so no file is written for it. Nothing here creates the folder.
    c.scaled(2).savePng(dataDir + "/paint/03StandPic/" + name + ".png");
}

}  // namespace bw::paint
