#!/usr/bin/env python3
"""Writes the story games reached from the story map's row of games: the fruit cutting
"切水果", the assembly steps "组装", the cooking steps "烹饪", the kitchen "厨房" and the pet
shower "宠物洗澡" (assets/scenes/<name>.json), the templates of their repeated pieces (shreds,
pieces sprinkled into the pot, the flying mark: assets/resources/story/games/*.json) and their
plain pictures (assets/resources/story/games/*.png). Each scene chains its steps, the next starting on the last
one's end, and ends on the story's victory panel, whose next button returns to "LevelMap"; the
end also stores the finished game for the map's mark. Run from anywhere after changing a layout;
the output is committed."""
import json
import math
import os

from story_games_kit import (ASSETS, PICTURES, button, call, comp, delay, drag_item, empty,
                             group, hidden, image, message, obj, particles, pic, rect, ref, res,
                             send, sequencer, shown, starter, story_scene, tap, victory_calls,
                             view, wait, write, write_pictures)

def chain(path, pos, rot, finish=None, active=True):
    """A straight arrow chain at `path` (five arrows from left to right, as the shipped chain
    template has them), turned by `rot` degrees (-90: top to bottom)."""
    with open(os.path.join(ASSETS, "resources", "ArrowOrbitBtn.json"), encoding="utf-8") as f:
        o = json.load(f)["objects"][0]
    o["name"] = path.rsplit("/", 1)[-1]
    o["transform"] = rect(pos, (600, 600), rot=rot)
    # The chain lights its arrows only as the finger passes them: a track shows the way before.
    o["children"][:0] = [pic("Track", (0, 0), (540, 30), (0.431, 0.314, 0.745), a=0.5, children=[
        pic("Start", (-240, 0), (80, 80), (1.0, 0.784, 0.157), sprite="disc"),
        pic("End", (250, 0), (80, 80), (1.0, 0.784, 0.157), sprite="star")])]
    for c in o["components"]:
        if c["type"] == "ArrowOrbitBtn":
            c["fields"]["btnParent"] = ref(path + "/Arrows")
            if finish:
                c["fields"]["finishEvent"] = finish
    if not active:
        o["active"] = False
    return o


# ---- 切水果: four parts of fruit cutting -----------------------------------------------------

FRUIT_SCENE = "切水果"
KNIFE_REST = (760, -330)

# (name, part, position, size, outer colour, inner colour, cuts: "v" top to bottom, "h" left to
# right); the drawings are story/pics/<name in lower case>, _half and _quarter
FRUITS = [
    ("Apple", 1, (0, -40), 420, (0.863, 0.196, 0.196), (0.98, 0.922, 0.745), "v"),
    ("Orange", 2, (0, -40), 420, (0.961, 0.588, 0.118), (0.98, 0.784, 0.353), "vh"),
    ("Strawberry", 3, (-330, -40), 320, (0.902, 0.157, 0.314), (0.98, 0.588, 0.627), "v"),
    ("Kiwi", 3, (330, -40), 320, (0.549, 0.392, 0.235), (0.51, 0.784, 0.235), "h"),
    ("Watermelon", 4, (0, -40), 520, (0.196, 0.588, 0.235), (0.941, 0.275, 0.314), "vh"),
]


def fruit_stages(size, outer, inner, cuts, art):
    """Stage 0 whole; after a vertical cut two halves; after a horizontal one four quarters."""
    s = size
    stages = [pic("Stage0", (0, 0), (s, s), outer, alpha=1, art=art)]
    gap = 24
    if cuts:
        halves = []
        for i, x in enumerate((-s / 4 - gap / 2, s / 4 + gap / 2)):
            halves.append(pic(f"Half{i}", (x, 0), (s / 2, s * 0.9), inner, art=art + "_half"))
        stages.append(obj("Stage1", rect(size=(s, s)), [group(1)], halves))
    if len(cuts) > 1:
        quarters = []
        for i, (x, y) in enumerate([(-1, 1), (1, 1), (-1, -1), (1, -1)]):
            quarters.append(pic(f"Quarter{i}", (x * (s / 4 + gap / 2), y * (s / 4 + gap / 2)),
                                (s / 2, s * 0.45), inner, art=art + "_quarter"))
        stages.append(obj("Stage2", rect(size=(s, s)), [group(1)], quarters))
    return stages


def fruit(name, part, pos, size, outer, inner, cuts):
    base = f"Canvas/Part{part}/{name}"
    children = fruit_stages(size, outer, inner, cuts, name.lower())
    half = size / 2 + 60
    for k, c in enumerate(cuts):
        children.append(chain(f"{base}/Cut{k}", (0, 0), -90 if c == "v" else 0))
        start, end = ((0, half), (0, -half)) if c == "v" else ((-half, 0), (half, 0))
        children.append(empty(f"Run{k}", children=[empty("From", start), empty("To", end)], comps=[
            comp("UIMovePath", moveTran=ref("Canvas/Knife"),
                 posArray=[ref(f"{base}/Run{k}/From"), ref(f"{base}/Run{k}/To")],
                 timeArray=[0, 1])]))
    ctrl = comp("Lv2QieShuiGuoItemCtrl",
                BtnArray=[ref(f"{base}/Cut{k}", "ArrowOrbitBtn") for k in range(len(cuts))],
                movePathArray=[ref(f"{base}/Run{k}", "UIMovePath") for k in range(len(cuts))],
                DisplayArray=[ref(f"{base}/Stage{k}") for k in range(len(cuts) + 1)],
                dao=ref("Canvas/Knife"), defPos=ref("Canvas/KnifeRest"))
    return obj(name, rect(pos, (size, size)), [view(kind=7), ctrl], children)


def fruit_scene():
    parts = []
    for p in range(1, 5):
        own = [f for f in FRUITS if f[1] == p]
        parts.append(obj(f"Part{p}", rect(size=(1920, 1080)), [
            comp("Lv2QieShuiGuoCtrl",
                 itemCtrls=[ref(f"Canvas/Part{p}/{f[0]}", "Lv2QieShuiGuoItemCtrl") for f in own])],
            [fruit(*f) for f in own]))
    canvas = [
        pic("Board", (0, -60), (1200, 720), (0.804, 0.627, 0.431), art="cutting_board"),
        pic("BoardEdge", (0, -430), (1200, 40), (0.667, 0.49, 0.314), art="board_edge"),
    ] + parts + [
        empty("KnifeRest", KNIFE_REST),
        pic("Knife", KNIFE_REST, (80, 320), (0.784, 0.804, 0.843), art="knife", children=[
            pic("Handle", (0, -110), (90, 120), (0.353, 0.235, 0.157), art="knife_handle")]),
        empty("BlackView", comps=[comp("BlackViewTransition")]),
    ]
    game = obj("FruitGame", rect(size=(10, 10)), [comp(
        "UniversalGameManager",
        part1Ctrl=ref("Canvas/Part1", "Lv2QieShuiGuoCtrl"),
        part2Ctrl=ref("Canvas/Part2", "Lv2QieShuiGuoCtrl"),
        part3Ctrl=ref("Canvas/Part3", "Lv2QieShuiGuoCtrl"),
        part4Ctrl=ref("Canvas/Part4", "Lv2QieShuiGuoCtrl"),
        # The manager shows the victory panel itself before this.
        finEvent=[call("StoryDone", "Play", "StoryGameDone")])])
    return story_scene(FRUIT_SCENE, canvas, [
        game, starter("GameStart", "FruitGame", "UniversalGameManager")])


# ---- 组装: chocolates into the box, two screws and the screwdriver run -----------------------

ASSEMBLY_SCENE = "组装"


def station(name, children, first=False):
    """One station of a scene: shown when its step begins, hidden when the next one does."""
    return obj(name, rect(size=(1920, 1080)), [view(hide_at_start=not first)], children)


def screwdriver(name, pos, targets, **trigger):
    return drag_item(name, pos, (60, 240), (0.902, 0.353, 0.235), targets, trigger=trigger,
                     art="screwdriver",
                     children=[
        pic("Tip", (0, -150), (16, 60), (0.667, 0.667, 0.706), art="bit_tip")])


def screw(name, pos, form, ring=230, hide=True, extra_children=(), fin=None):
    """A screw hole of the first form (with its finished-screw picture) or of the second."""
    children = [
        empty("Slot"),
        pic("Head", (0, 0), (100, 100), (0.627, 0.627, 0.667), alpha=1, art="screw_head", children=[
            pic("Groove", (0, 0), (76, 16), (0.314, 0.314, 0.353), art="screw_groove")]),
    ]
    if form == 1:
        children.append(pic("Done", (0, 0), (100, 100), (0.471, 0.784, 0.471), alpha=0,
                            art="screw_done",
                            children=[pic("Groove", (0, 0), (76, 16), (0.235, 0.471, 0.235),
                                          art="screw_groove")]))
    children += [
        pic("Driver", (0, 150), (60, 240), (0.902, 0.353, 0.235), alpha=0, art="screwdriver",
            children=[
            pic("Tip", (0, -150), (16, 60), (0.667, 0.667, 0.706), art="bit_tip")]),
        pic("Rub", (0, 0), (ring, ring), (1.0, 1.0, 1.0), sprite="disc", a=0.45, ray=True,
            extra=[comp("RotatingTouchControl")]),
    ] + list(extra_children)
    fields = dict(slot=ref(f"{name}/Slot"), luoSiFuShi=ref(f"{name}/Head"),
                  luoSiDao=ref(f"{name}/Driver"),
                  rotatingTouchControl=ref(f"{name}/Rub", "RotatingTouchControl"))
    if form == 1:
        fields["luoSiCeShi"] = ref(f"{name}/Done")
    else:
        fields["HideWhenFinish"] = hide
    if fin:
        fields["finEvent"] = fin
    return obj(name.rsplit("/", 1)[-1], rect(pos, (ring, ring)), [
        view(hide_at_start=False),
        comp("Lv2ShuGuiLuoSiAnim" if form == 1 else "Lv2ShuGuiLuoSiAnim2", **fields)], children)


def assembly_scene():
    c = "Canvas/Chocolates"
    places = [(-140, 80), (0, 80), (140, 80), (-140, -80), (0, -80), (140, -80)]
    tray = [(-590, 20), (-450, 20), (-310, 20), (-590, -140), (-450, -140), (-310, -140)]
    chocolates = station("Chocolates", [
        pic("Box", (330, -20), (560, 400), (0.843, 0.471, 0.588), art="gift_box", children=[
            pic(f"Place{i}", p, (120, 120), (0.588, 0.275, 0.392),
                art="box_place") for i, p in enumerate(places)]),
        obj("Tray", rect((-450, -60), (480, 380)), [
            image((0.941, 0.941, 0.961), ray=True, art="tray"), comp("Button", onClick=[
                call(f"{c}/Box/Chocolates", "PlayOneTime", "Lv2QiaoKeLiFangRuAnim")])]),
    ] + [pic(f"Choc{i}", p, (100, 100), (0.431, 0.235, 0.118), art="chocolate", children=[
        pic("Shine", (-20, 20), (30, 30), (0.627, 0.392, 0.235),
            a=0)]) for i, p in enumerate(tray)],
        first=True)
    chocolates["children"][0]["children"].append(empty("Chocolates", comps=[comp(
        "Lv2QiaoKeLiFangRuAnim",
        items=[ref(f"{c}/Choc{i}") for i in range(6)],
        posArray=[ref(f"{c}/Box/Place{i}") for i in range(6)], clickTime=2,
        finEvent=[hidden(c), shown("Canvas/Cabinet"),
                  call("Canvas/Cabinet/Screwdriver", "Play", "DragItem")])]))

    cab = "Canvas/Cabinet"
    cabinet = station("Cabinet", [
        pic("Cupboard", (250, 0), (560, 760), (0.667, 0.431, 0.235), art="cupboard", children=[
            pic("Door", (0, -60), (480, 560), (0.784, 0.549, 0.314), art="cupboard_door")]),
        screw(f"{cab}/Screw", (250, 220), 1, extra_children=[
            chain(f"{cab}/Screw/Turn", (0, -370), 0,
                  finish=[call(f"{cab}/Screw", "ArrowOrbitBtnEnd", "Lv2ShuGuiLuoSiAnim")])]),
        # The swipe ending of the screw fires no finEvent: the step goes on when the
        # screwdriver, handed on with no hole left, has gone home and finished.
        screwdriver("Screwdriver", (-550, -250), [f"{cab}/Screw"],
                    triggerEvent=[call(f"{cab}/Screw/Turn", "Play", "ArrowOrbitBtn")]),
    ])
    cabinet["children"][-1]["components"][1]["fields"] = {"finEvent": [
        hidden(cab), shown("Canvas/Drawer"), call("Canvas/Drawer/Screwdriver", "Play", "DragItem")]}

    dr = "Canvas/Drawer"
    drawer = station("Drawer", [
        pic("Chest", (250, -60), (760, 420), (0.588, 0.392, 0.667), art="drawers", children=[
            pic("Front", (0, -30), (680, 300), (0.725, 0.549, 0.784), art="drawer_front"),
            pic("Knob", (0, -30), (90, 50), (0.353, 0.235, 0.431), art="drawer_knob")]),
        screw(f"{dr}/Screw", (250, 60), 2, fin=[
            hidden(dr), shown("Canvas/Shelf"),
            call("Canvas/Shelf/Screwdriver", "Play", "DragItem")]),
        screwdriver("Screwdriver", (-550, -250), [f"{dr}/Screw"]),
    ])

    sh = "Canvas/Shelf"
    holes = [(-390, 0), (-130, 0), (130, 0), (390, 0)]
    shelf = station("Shelf", [
        obj("Plank", rect((150, 60), (1100, 220)), [image((0.784, 0.588, 0.353),
                                                          art="shelf_plank"), comp(
            "LuoSiDaoTotalCtrl", anim1=ref(f"{sh}/Plank/S0", "Lv2ShuGuiLuoSiAnim2"),
            anim2=ref(f"{sh}/Plank/S1", "Lv2ShuGuiLuoSiAnim2"),
            anim3=ref(f"{sh}/Plank/S2", "Lv2ShuGuiLuoSiAnim2"),
            anim4=ref(f"{sh}/Plank/S3", "Lv2ShuGuiLuoSiAnim2"), finEvent=victory_calls())],
            [screw(f"{sh}/Plank/S{i}", p, 2, ring=200, hide=False) for i, p in enumerate(holes)]),
        pic("Legs", (150, -250), (1000, 40), (0.588, 0.431, 0.235), art="shelf_legs"),
        screwdriver("Screwdriver", (-650, -330), [f"{sh}/Plank"]),
    ])
    return story_scene(ASSEMBLY_SCENE, [chocolates, cabinet, drawer, shelf], [],
                       background=(0.922, 0.941, 0.98), progress_bar=True)


# ---- 烹饪: the cooking steps of story level 3 --------------------------------------------------

COOKING_SCENE = "烹饪"
FRUITS_TO_BLEND = [("Apple", (0.863, 0.196, 0.196)), ("Banana", (0.961, 0.843, 0.275)), ("Kiwi",
                                                                                         (0.51,
                                                                                          0.745, 0.235)),
                   ("Mango", (0.98, 0.627, 0.157)), ("Berry", (0.588, 0.235, 0.627))]


def fruit_art(name, size):
    """The drawing of a fruit for the blender at the size it is shown."""
    return f"fruit_{name.lower()}_{size}"


def piece_template(name, size, rgb, sprite=None, art=None):
    return {"objects": [obj(name, rect(size=size), [image(rgb, sprite=sprite, art=art)])]}


def cooking_templates():
    write(f"resources/{PICTURES}/Shred.json",
          piece_template("Shred", (12, 34), (0.98, 0.549, 0.157), art="shred"))
    write(f"resources/{PICTURES}/Shrimp.json",
          piece_template("Shrimp", (46, 30), (0.98, 0.51, 0.471), art="shrimp"))
    write(f"resources/{PICTURES}/Pea.json",
          piece_template("Pea", (26, 26), (0.353, 0.706, 0.275), art="pea"))
    write(f"resources/{PICTURES}/Corn.json",
          piece_template("Corn", (24, 24), (0.98, 0.843, 0.235), art="corn"))
    write(f"resources/{PICTURES}/FlyMark.json",
          piece_template("FlyMark", (90, 90), (1.0, 0.824, 0.235), "star"))


def cooking_scene():
    g = "Canvas/Grating"
    grating = station("Grating", [
        obj("Carrot", rect((-560, 0), (180, 380)), [image((0.961, 0.51, 0.157), ray=True,
                                                          art="carrot"),
                                                    comp("Button")], [
            pic("Leaves", (0, 230), (120, 90), (0.314, 0.667, 0.235), art="carrot_leaves")]),
        pic("Bowl", (-150, -320), (480, 200), (0.843, 0.894, 0.941), art="bowl_small", children=[
            pic("Grated", (0, 40), (360, 60), (0.98, 0.588, 0.235), alpha=0, art="grated"),
            pic("Heap0", (0, 20), (300, 50), (0.961, 0.529, 0.176), alpha=0, art="grated0"),
            pic("Heap1", (0, 50), (340, 60), (0.961, 0.529, 0.176), alpha=0, art="grated1"),
            pic("Heap2", (0, 85), (380, 70), (0.961, 0.529, 0.176), alpha=0, art="grated2")]),
        empty("Pos1", (-150, 300)), empty("Pos2", (-150, 80)), empty("Shreds", (-150, -80)),
        pic("Grater", (-150, 300), (220, 320), (0.784, 0.804, 0.843), alpha=0, art="grater",
            children=[
            pic(f"Hole{i}", (x, y), (40, 16), (0.471, 0.49, 0.529), art="grater_hole")
            for i, (x, y) in enumerate([(-50, 80), (50, 80), (-50, 0), (50, 0), (-50, -80),
                                        (50, -80)])]),
        empty("Game", comps=[comp(
            "Lv3PaoSiAnim", moveItem=ref(f"{g}/Grater"), pos1=ref(f"{g}/Pos1"),
            pos2=ref(f"{g}/Pos2"), prefab=res(f"{PICTURES}/Shred"), prefabPos=ref(f"{g}/Shreds"),
            shuiGuo=ref(f"{g}/Bowl/Grated"),
            shuiGuoSiInWanArray=[ref(f"{g}/Bowl/Heap{i}") for i in range(3)],
            finEvent=[call("GratingSteps", "PlayNext", "UIInteractiveManager")])]),
    ], first=True)
    # Three taps on the carrot, each waiting for its turn of the grater to end; after the third
    # the sprinkling begins.
    grating_steps = sequencer("GratingSteps", [
        step for k in range(3) for step in (
            tap(f"Tap{k}", f"{g}/Carrot", f"{g}/Game", "Play", "Lv3PaoSiAnim"), wait(f"Turn{k}"))
    ] + [send("HideGrating", g, "Hide", "ViewItemDisplay"),
         send("ShowSprinkle", "Canvas/Sprinkle", "Show", "ViewItemDisplay"),
         send("ArmBowl", "Canvas/Sprinkle/Bowl", "Play", "DragItem")], auto=True)

    sp = "Canvas/Sprinkle"
    sprinkle = station("Sprinkle", [
        obj("Pot", rect((250, -200), (560, 300)), [image((0.314, 0.314, 0.353), art="pot"), comp(
            "Lv3SaXiaRenAnim", saGuoLiAnim=ref(f"{sp}/Sprinkler", "SaGuoLiAnim"),
            slot=ref(f"{sp}/Pot/Slot"), hideItem1=ref(f"{sp}/Bowl/Contents"),
            displayItem=ref(f"{sp}/Pot/Full"), hideItem2=ref(f"{sp}/Pot/Empty"))], [
            pic("Empty", (0, 60), (480, 120), (0.471, 0.392, 0.314), alpha=1, art="pot_empty"),
            pic("Full", (0, 60), (480, 120), (0.941, 0.745, 0.471), alpha=0, art="pot_full"),
            empty("Pieces", (0, 60), (480, 120)),
            empty("Centre", (0, 70)), empty("Edge", (0, 130)), empty("Slot", (0, 300))]),
        empty("Sprinkler", comps=[comp(
            "SaGuoLiAnim", prefabs=[res(f"{PICTURES}/{n}") for n in ("Shrimp", "Pea", "Corn")],
            entityParent=ref(f"{sp}/Pot/Pieces"), centerPos=ref(f"{sp}/Pot/Centre"),
            outPos=ref(f"{sp}/Pot/Edge"))]),
        # The sprinkling never fires its finEvent: the step goes on when the bowl, handed back,
        # has gone home and finished.
        drag_item("Bowl", (-500, -200), (280, 140), (0.843, 0.894, 0.941), [f"{sp}/Pot"],
                  art="bowl_carry",
                  children=[pic("Contents", (0, 50), (220, 70), (0.98, 0.549, 0.51), alpha=1,
                                art="bowl_food", children=[
                                    pic("Peas", (50, 10), (60, 40), (0.353, 0.706, 0.275),
                                        art="peas")])],
            item={"finEvent": [hidden(sp), shown("Canvas/Blender"),
                               call("Canvas/Blender/Game", "Play", "Lv3ShuiGuoGame")]}),
    ])

    bl = "Canvas/Blender"
    fruit_items = []
    for i, (name, rgb) in enumerate(FRUITS_TO_BLEND):
        fruit_items.append(drag_item(name, (-720 + 170 * i, -360), (130, 130), rgb,
                                     [f"{bl}/Blender/Mouth"], art=fruit_art(name, 130)))
    blender = station("Blender", [
        pic("Recipe", (-200, 290), (720, 170), (1.0, 1.0, 1.0), children=[
            empty(f"Slot{k}", (-220 + 220 * k, 0), (120, 120)) for k in range(3)] + [
            pic(f"Tick{k}", (-160 + 220 * k, -50), (60, 60), (0.235, 0.706, 0.314), sprite="tick",
                alpha=0) for k in range(3)]),
        obj("Pictures", rect(size=(10, 10)), None, [
            pic(name, (0, 0), (110, 110), rgb, art=fruit_art(name, 110))
            for name, rgb in FRUITS_TO_BLEND],
            active=False),
        pic("Blender", (450, -40), (320, 520), (0.863, 0.922, 0.961), art="blender", children=[
            pic("Base", (0, -300), (360, 120), (0.471, 0.471, 0.549), art="blender_base"),
            pic("Contents", (0, -80), (260, 300), (1.0, 1.0, 1.0), a=0.2, alpha=1, children=[
                pic(name, (-80 + 40 * i, -40 + 30 * (i % 3)), (90, 90), rgb,
                    art=fruit_art(name, 90), alpha=0) for i, (name,
                                                              rgb) in enumerate(FRUITS_TO_BLEND)]),
            pic("Smoothie", (0, -80), (260, 300), (0.941, 0.471, 0.588), alpha=0, art="smoothie"),
            obj("Mouth", rect((0, 200), (200, 80)), [comp(
                "EatAnim", slot=ref(f"{bl}/Blender/Mouth"), soundName="放入",
                eatAnimFinType=0)])]),
        obj("MarkEffect", rect(full=True), [comp(
            "MarkDisplayEffect", screenCenterPos=ref(f"{bl}/MarkEffect/Center", "RectTransform"),
            pos1=ref(f"{bl}/MarkEffect/Pos1", "RectTransform"),
            pos2=ref(f"{bl}/MarkEffect/Pos2", "RectTransform"),
            prefab=res(f"{PICTURES}/FlyMark"))],
            [empty("Center"), empty("Pos1"), empty("Pos2")]),
    ] + fruit_items + [
        empty("Game", comps=[comp(
            "Lv3ShuiGuoGame",
            displayArray=[ref(f"{bl}/Pictures/{n}") for n, _ in FRUITS_TO_BLEND],
            displaySlotArray=[ref(f"{bl}/Recipe/Slot{k}") for k in range(3)],
            marks=[ref(f"{bl}/Recipe/Tick{k}") for k in range(3)],
            shuiGuoDragItems=[ref(f"{bl}/{n}", "DragItem") for n, _ in FRUITS_TO_BLEND],
            liaoLiJiContents=[ref(f"{bl}/Blender/Contents/{n}") for n, _ in FRUITS_TO_BLEND],
            liaoLiJiHide=ref(f"{bl}/Blender/Contents"),
            liaoLiJiDisplay=ref(f"{bl}/Blender/Smoothie"), liaoLiJi=ref(f"{bl}/Blender"),
            finEvent=[hidden(bl), shown("Canvas/Shrimps"),
                      call("Canvas/Shrimps/Game", "Play", "Lv3XiaRenGame1"),
                      call("Canvas/Shrimps/RawPlate", "Play", "DragItem")])]),
    ])

    sh = "Canvas/Shrimps"
    shrimps = station("Shrimps", [
        pic("Stove", (250, -300), (700, 80), (0.235, 0.235, 0.275), art="stove"),
        obj("CookedPlate", rect((-450, 150), (320, 90)), [image((0.98, 0.98, 0.98), art="plate"),
                                                           view(kind=7)], [
            pic("Shrimps", (0, 30), (240, 60), (0.941, 0.431, 0.314), art="shrimps_cooked"),
            obj("Target", rect((0, 40), (200, 100)), [comp(
                "ItemOutBoxAnim", slot=ref(f"{sh}/CookedPlate/Target"),
                hideTran=ref(f"{sh}/Pan/Food"), displayTran=ref(f"{sh}/CookedPlate/Shrimps"),
                liZi=ref(f"{sh}/CookedPlate/Target/Steam", "ParticleSystem"))],
                [particles("Steam")])]),
        drag_item("Pan", (250, -170), (520, 140), (0.196, 0.196, 0.235),
                  [f"{sh}/CookedPlate/Target"],
                  art="pan", children=[
                      pic("Handle", (340, 0), (180, 40), (0.157, 0.118, 0.118), art="pan_handle"),
                      obj("Food", rect((0, 40), (400, 80)), [group(1), comp(
                          "UIMoveAnim", AutoStart=False, OffsetY=12, timeMin=0.4, timeMax=0.6)], [
                          pic("Raw", (0, 0), (360, 60), (0.627, 0.627, 0.667), alpha=1,
                              art="pan_shrimps_raw"),
                          pic("Done", (0, 0), (360, 60), (0.941, 0.431, 0.314), alpha=0,
                              art="pan_shrimps_done")]),
                      obj("Inside", rect((0, 40), (300, 100)), [comp(
                          "ItemOutBoxAnim", slot=ref(f"{sh}/Pan/Inside"),
                          hideTran=ref(f"{sh}/RawPlate/Shrimps"),
                          displayTran=ref(f"{sh}/Pan/Food"),
                          liZi=ref(f"{sh}/Pan/Inside/Sizzle", "ParticleSystem"))],
                          [particles("Sizzle")])]),
        drag_item("RawPlate", (-500, -260), (320, 90), (0.98, 0.98, 0.98), [f"{sh}/Pan/Inside"],
                  art="plate", children=[pic("Shrimps", (0, 30), (240, 60), (0.627, 0.627, 0.667),
                                             alpha=1,
                                             art="shrimps_raw")]),
        empty("Game", comps=[comp(
            "Lv3XiaRenGame1", shengPanZi=ref(f"{sh}/RawPlate", "DragItem"),
            sheng=ref(f"{sh}/Pan/Food/Raw"), shu=ref(f"{sh}/Pan/Food/Done"),
            moveAnim=ref(f"{sh}/Pan/Food", "UIMoveAnim"),
            shuPanZi=ref(f"{sh}/CookedPlate", "ViewItemDisplay"), guo=ref(f"{sh}/Pan", "DragItem"),
            finEvent=[hidden(sh), shown("Canvas/Scissors"),
                      call("Canvas/Scissors/Scissors", "Play", "DragItem")])]),
    ])

    sc = "Canvas/Scissors"
    scissors = station("Scissors", [
        obj("Bundle", rect((250, 0), (300, 560)), None, [
            pic(f"Stalk{i}", (-100 + 40 * i, 0), (30, 560), (0.353, 0.667, 0.275),
                art="stalk") for i in range(6)] + [
            obj(f"String{k}", rect((0, 170 - 170 * k), (320, 34)), [
                image((0.863, 0.235, 0.235),
                      art="string"), comp("Lv3_1JiandaoAnim")]) for k in range(3)]),
        drag_item("Scissors", (-500, -250), (170, 170), (0.588, 0.608, 0.667),
                  [f"{sc}/Bundle/String{k}" for k in range(3)], trigger={"distance": 60},
                  art="scissors",
                  children=[pic("Ring0", (-40, -60), (60, 60), (0.863, 0.235, 0.235),
                                art="scissors_ring"),
                            pic("Ring1", (40, -60), (60, 60), (0.863, 0.235, 0.235),
                                art="scissors_ring")],
                  item={"finEvent": victory_calls()}),
    ])
    return story_scene(COOKING_SCENE, [grating, sprinkle, blender, shrimps, scissors],
                       [grating_steps], background=(0.98, 0.922, 0.863), progress_bar=True)


# ---- 厨房: the kitchen's appliances, baking tools and stirring, chained as one cooking --------

KITCHEN_SCENE = "厨房"
KNOB_RANGE = (20, 70)  # the knob's accepted world z angles, in degrees counter-clockwise from up


def bowl(children):
    return pic("Bowl", (100, -300), (540, 220), (0.843, 0.894, 0.941), art="bowl", children=[
        pic("Rim", (0, 100), (560, 30), (0.824, 0.843, 0.902), art="bowl_rim")] + children)


def on_circle(angle, radius):
    a = math.radians(angle)
    return (round(-math.sin(a) * radius), round(math.cos(a) * radius))


def kitchen_scene():
    eg = "Canvas/Eggs"
    eggs = station("Eggs", [
        bowl([pic("EggInBowl", (0, 20), (300, 80), (0.98, 0.824, 0.235), alpha=0, art="yolk")]),
        obj("EggBox", rect((-600, -220), (320, 200)), [image((0.784, 0.627, 0.431), ray=True,
                                                             art="egg_box")], [
            pic(f"Egg{i}", (-100 + 100 * i, 40), (80, 100), (1.0, 0.98, 0.922), art="egg_small")
            for i in range(3)]),
        obj("EggAnim", rect(full=True), [group(1), comp(
            "BeatEggsAnim", jiDanTran=ref(f"{eg}/EggAnim/Egg"),
            display1=ref(f"{eg}/EggAnim/Egg/Whole"), display2=ref(f"{eg}/EggAnim/Egg/Cracked"),
            display3=ref(f"{eg}/EggAnim/Egg/Open"), jiDanYe=ref(f"{eg}/EggAnim/Liquid"),
            startPos=ref(f"{eg}/EggAnim/Start"), Pos2=ref(f"{eg}/EggAnim/Knock"),
            outScreenPos=ref(f"{eg}/EggAnim/Out"),
            liZi=ref(f"{eg}/EggAnim/Splash", "ParticleSystem"),
            jiDanInWan=ref(f"{eg}/Bowl/EggInBowl"),
            finEvent=[hidden(eg), shown("Canvas/Flour"),
                      call("Canvas/Flour/Game", "Play", "FlourSieveGame")])], [
            empty("Start", (-330, -60)), empty("Knock", (-60, -150)), empty("Out", (-1300, 200)),
            pic("Liquid", (100, -200), (130, 130), (0.98, 0.784, 0.196), alpha=1, art="yolk_drop"),
            obj("Egg", rect((-600, -60), (130, 170)), None, [
                pic("Whole", (0, 0), (130, 170), (1.0, 0.98, 0.922), alpha=1, art="egg"),
                pic("Cracked", (0, 0), (130, 170), (1.0, 0.98, 0.922), alpha=0, art="egg_cracked",
                    children=[pic("Crack", (0, 0), (110, 10), (0.588, 0.51, 0.392),
                                  art="egg_crack")]),
                pic("Open", (0, 0), (130, 170), (0.0, 0.0, 0.0), a=0, alpha=0, children=[
                    pic("Left", (-50, 20), (60, 90), (1.0, 0.98, 0.922), art="shell_half"),
                    pic("Right", (50, 20), (60, 90), (1.0, 0.98, 0.922), art="shell_half")])]),
            particles("Splash", (100, -200), (0.98, 0.863, 0.314))]),
    ], first=True)
    # The egg step never ends by itself: the scene ends it once the egg has left (4.5 s).
    egg_steps = sequencer("EggSteps", [
        tap("Crack", f"{eg}/EggBox", f"{eg}/EggAnim", "Play", "BeatEggsAnim"),
        delay("EggLeaves", 4.8), send("End", f"{eg}/EggAnim", "Finish", "BeatEggsAnim")],
        auto=True)

    fl = "Canvas/Flour"
    flour = station("Flour", [
        bowl([pic("Egg", (0, 20), (300, 80), (0.98, 0.824, 0.235), art="yolk"),
              pic("Flour", (0, 50), (360, 100), (0.98, 0.961, 0.922), alpha=0, art="flour_heap"),
              empty("Slot", (-80, 230)), particles("Puff", (0, 80), (1.0, 1.0, 1.0)),
              obj("Sift", rect((0, 80), (200, 100)), [comp("DragItemContinuousAnim",
                                                           durationTime=1.5)])]),
        obj("SieveView", rect(full=True), [view(), group(1)], [
            drag_item("FlourPlate", (-600, -250), (300, 90), (0.941, 0.941, 0.961), [f"{fl}/Bowl"],
                      art="flour_plate",
                      children=[pic("Heap", (0, 40), (220, 80), (0.98, 0.973, 0.941), alpha=1,
                                    art="flour_plate_heap")],
                      extra_comps=[view(kind=7)]),
            drag_item("Sieve", (600, 150), (300, 300), (0.667, 0.686, 0.745), [f"{fl}/Bowl/Sift"],
                      art="sieve", trigger={"is1Time1Target": False}, children=[
                          pic("Mesh", (0, 0), (240, 240), (0.902, 0.902, 0.922),
                              art="sieve_mesh")]),
            obj("SlideHint", rect((100, 60), (120, 120)), [
                image((1.0, 0.784, 0.627), art="hint_hand"), view(), comp(
                    "SliderGuideCtrl", movePath=ref(f"{fl}/SieveView/SlideHint/Path",
                                                    "UIMovePath"))], [
                empty("Path", children=[empty("From", (-140, 0)), empty("To", (140, 0))],
                      comps=[comp("UIMovePath", moveTran=ref(f"{fl}/SieveView/SlideHint"),
                                  posArray=[ref(f"{fl}/SieveView/SlideHint/Path/From"),
                                            ref(f"{fl}/SieveView/SlideHint/Path/To")],
                                  timeArray=[0, 0.8], loopRound=-1)])]),
        ]),
        empty("SievePos1", (600, 150)), empty("SievePos2", (100, -120)),
        empty("Game", comps=[comp(
            "FlourSieveGame", mianFenShaiView=ref(f"{fl}/SieveView", "ViewItemDisplay"),
            mianFenPanDragItem=ref(f"{fl}/SieveView/FlourPlate", "DragItem"),
            mianFenShai=ref(f"{fl}/SieveView/Sieve"), mianFenShaiPos1=ref(f"{fl}/SievePos1"),
            mianFenShaiPos2=ref(f"{fl}/SievePos2"),
            mianFenShaiDragItem=ref(f"{fl}/SieveView/Sieve", "DragItem"),
            mianFenHuaDongTiShi=ref(f"{fl}/SieveView/SlideHint", "SliderGuideCtrl"),
            finEvent=[hidden(fl), shown("Canvas/Mixer"),
                      call("Canvas/Mixer/Mixer", "Play", "DragItem")])]),
    ])
    # The flour plate pours into the bowl and fades the bowl's flour in.
    flour["children"][0]["components"].append(comp(
        "ItemOutBoxAnim", slot=ref(f"{fl}/Bowl/Slot"),
        hideTran=ref(f"{fl}/SieveView/FlourPlate/Heap"),
        displayTran=ref(f"{fl}/Bowl/Flour"), liZi=ref(f"{fl}/Bowl/Puff", "ParticleSystem")))

    mx = "Canvas/Mixer"
    mixer = station("Mixer", [
        bowl([pic("Batter", (0, 50), (380, 110), (0.98, 0.922, 0.745), art="batter"),
              obj("MixArea", rect((0, 80), (200, 100)), [comp("DragItemContinuousAnim",
                                                              durationTime=2)])]),
        drag_item("Mixer", (-600, 0), (170, 300), (0.941, 0.471, 0.588), [f"{mx}/Bowl/MixArea"],
                  trigger={"is1Time1Target": False}, art="hand_mixer",
                  item={"finEvent": [call(f"{mx}/MixerAnim", "Finish",
                                          "JiaoBanJiAnimWithDragItem")]},
                  children=[
                      obj("Beaters", rect((0, -220), (120, 140)), [comp(
                          "UIFrameAnim", imgs=[ref(f"{mx}/Mixer/Beaters/F{i}") for i in range(3)],
                          autoStart=False)], [
                          pic(f"F{i}", (0, 0), (30 + 40 * i, 140), (0.784, 0.784, 0.824),
                              alpha=1 if i == 0 else 0, art=f"beater{i}") for i in range(3)]),
                      particles("Spray", (0, -280), (0.98, 0.941, 0.784), loop=True)]),
        empty("MixerAnim", comps=[comp(
            "JiaoBanJiAnimWithDragItem", dragItem=ref(f"{mx}/Mixer", "DragItem"),
            anim=ref(f"{mx}/Mixer/Beaters", "UIFrameAnim"),
            liZi=ref(f"{mx}/Mixer/Spray", "ParticleSystem"),
            finEvent=[hidden(mx), shown("Canvas/Stir"),
                      call("Canvas/Stir/Game", "Play", "MixGame")])]),
    ])

    st = "Canvas/Stir"
    spots = [(-100, -250), (100, -200), (300, -250)]
    stir = station("Stir", [
        bowl([
            obj("Batter", rect((0, 50), (380, 110)), [comp("MultiPicGradientDisplay")], [
                pic("Lumpy", (0, 0), (380, 110), (0.941, 0.843, 0.627), alpha=1,
                    art="batter_lumpy"),
                pic("Creamy", (0, 0), (380, 110), (0.98, 0.902, 0.706), alpha=0,
                    art="batter_creamy"),
                pic("Smooth", (0, 0), (380, 110), (1.0, 0.941, 0.784), alpha=0,
                    art="batter_smooth")]),
            obj("Swirl", rect((0, 50), (200, 60)), [], [
                pic("Long", (-40, 0), (160, 14), (0.863, 0.745, 0.51), art="swirl_long"),
                pic("Hook", (30, 20), (14, 50), (0.863, 0.745, 0.51), art="swirl_hook")]),
            obj("Bottom", rect((0, 50), (300, 100)), [comp(
                "MixTurnBottomAnim", target=ref(f"{st}/Bowl/Swirl"))])]),
        pic("StarJar", (-600, 250), (200, 240), (0.863, 0.922, 0.98), art="star_jar"),
        obj("Templates", rect(size=(10, 10)), None, [
            obj("Star", rect(size=(110, 110)), [
                image((1.0, 0.824, 0.235), sprite="star"),
                comp("MixStarItem", flyPos=ref(f"{st}/StarJar"))])], active=False),
    ] + [empty(f"Spot{i}", p, (110, 110)) for i, p in enumerate(spots)] + [
        drag_item("Stick", (-600, -250), (50, 320), (0.784, 0.588, 0.353), [], art="stir_stick",
                  children=[
            obj("Tip", rect((0, -120), (40, 40)), [comp(
                "ItemActionTrigger", targetTrans=[ref(f"{st}/Bowl/Bottom")],
                is1Time1Target=False, isShowGuide=False)])]),
        empty("Game", comps=[comp(
            "MixGame", starPrefab=ref(f"{st}/Templates/Star"),
            starPosArray=[ref(f"{st}/Spot{i}") for i in range(3)], starCountMax=9,
            jiaoBanBang=ref(f"{st}/Stick", "DragItem"),
            starActionTrigger=ref(f"{st}/Stick", "ItemActionTrigger"),
            mianHuDisplay=ref(f"{st}/Bowl/Batter"),
            finEvent=[hidden(st), shown("Canvas/Dough"),
                      call("Canvas/Dough/Rolling", "Play", "GanMianCtrl")])]),
    ])

    do = "Canvas/Dough"
    dough = station("Dough", [
        pic("Board", (0, -80), (900, 640), (0.843, 0.686, 0.471), art="dough_board"),
        pic("Dough0", (0, -80), (280, 280), (0.98, 0.922, 0.784), alpha=1, art="dough0"),
        pic("Dough1", (0, -80), (460, 340), (0.98, 0.922, 0.784), alpha=0, art="dough1"),
        pic("Dough2", (0, -80), (680, 420), (0.98, 0.922, 0.784), alpha=0, art="dough2"),
        empty("UpPos", (0, 200)), empty("BottomPos", (0, -360)),
        obj("Rolling", rect(size=(10, 10)), [comp(
            "GanMianCtrl", ganMianZhang=ref(f"{do}/Pin"),
            displayArray=[ref(f"{do}/Dough{i}") for i in range(3)],
            IsGanMianZhangHideWhenFinish=True, UpPos=ref(f"{do}/UpPos"),
            BottomPos=ref(f"{do}/BottomPos"), liZi=ref(f"{do}/Rolling/Flour", "ParticleSystem"),
            ToUpBtnPrefab=ref(f"{do}/Templates/ToUp"),
            ToBottomBtnPrefab=ref(f"{do}/Templates/ToBottom"),
            finEvent=[hidden(do), shown("Canvas/Oven"),
                      call("OvenSteps", "Play", "UIInteractiveManager")])], [
            particles("Flour", (0, -80), (1.0, 1.0, 1.0))]),
        # The chains' templates; each roll's copy goes under "Rolling" at its template's place.
        obj("Templates", rect(size=(10, 10)), None, [
            chain(f"{do}/Templates/ToBottom", (560, -80), -90),
            chain(f"{do}/Templates/ToUp", (560, -80), 90)], active=False),
        pic("Pin", (0, 200), (760, 70), (0.745, 0.51, 0.275), extra=[view(hide_at_start=False)],
            art="rolling_pin",
            children=[pic("HandleL", (-420, 0), (90, 40), (0.549, 0.353, 0.196), art="pin_handle"),
                      pic("HandleR", (420, 0), (90, 40), (0.549, 0.353, 0.196), art="pin_handle")]),
    ])

    ov = "Canvas/Oven"
    knob = f"{ov}/Controls/Knob"
    lo, hi = KNOB_RANGE
    oven = station("Oven", [
        obj("Body", rect((60, -20), (680, 620)), [image((0.922, 0.922, 0.941), art="oven_body"),
                                                  comp(
            "KaoXiangCtrl", openBtn=ref(f"{ov}/Controls/OpenBtn", "Button"),
            closeBtn=ref(f"{ov}/Controls/CloseBtn", "Button"),
            menClose=ref(f"{ov}/Body/DoorClosed"),
            menOpen=ref(f"{ov}/Body/DoorOpen"), startBtn=ref(f"{ov}/Controls/StartBtn", "Button"),
            liZi=ref(f"{ov}/Body/Heat", "ParticleSystem"), guang=ref(f"{ov}/Body/Light"),
            effectWhenOpen=ref(f"{ov}/Body/Steam", "ParticleSystem"),
            doorChangeEvent=[call("OvenSteps", "PlayNext", "UIInteractiveManager")],
            startWorkEvent=[call("OvenSteps", "PlayNext", "UIInteractiveManager")],
            stopWorkEvent=[call("OvenSteps", "PlayNext", "UIInteractiveManager")],
            finEvent=victory_calls())], [
            obj("Inside", rect((0, 20), (540, 400)), [image((0.275, 0.235, 0.235),
                                                            art="oven_inside"), comp(
                "ItemMoveToNewPosAnim", slot=ref(f"{ov}/Body/Inside/Rack"))], [
                pic("RackBar", (0, -60), (500, 14), (0.588, 0.588, 0.627),
                    art="oven_rack"), empty("Rack", (0, -20))]),
            pic("DoorClosed", (0, 20), (580, 440), (0.353, 0.353, 0.431), alpha=1, art="oven_door",
                children=[
                pic("Glass", (0, 20), (440, 300), (0.235, 0.235, 0.314), art="oven_glass"),
                pic("Handle", (0, 180), (360, 30), (0.784, 0.784, 0.824), art="oven_handle")]),
            # The light glows through the closed door while the oven works.
            pic("Light", (0, 20), (540, 400), (1.0, 0.745, 0.235), a=0.45),
            pic("DoorOpen", (-380, 20), (60, 440), (0.353, 0.353, 0.431), alpha=0,
                art="oven_door_open"),
            particles("Heat", (0, 20), (1.0, 0.588, 0.235), loop=True),
            particles("Steam", (0, 260), (1.0, 1.0, 1.0))]),
        obj("Controls", rect((560, 0), (10, 10)), None, [
            obj("Knob", rect((0, 170), (170, 170)), [comp(
                "OvenKnobCtrl", rotateSlot=ref(f"{knob}/Dial"), biaoShiPack=ref(f"{knob}/Marks"),
                startPos=ref(f"{knob}/RangeStart"), endPos=ref(f"{knob}/RangeEnd"))], [
                obj("Marks", rect(size=(10, 10)), [group(0)], [
                    pic("Low", on_circle(lo, 125), (30, 30), (0.353, 0.667, 0.353), sprite="disc"),
                    pic("High", on_circle(hi, 125), (30, 30), (0.863, 0.353, 0.235), sprite="disc"),
                    pic("Target", on_circle((lo + hi) / 2, 125), (80, 80), (1.0, 0.784, 0.157),
                        sprite="star")]),
                empty("RangeStart", rot=hi), empty("RangeEnd", rot=lo),
                pic("Dial", (0, 0), (150, 150), (0.235, 0.235, 0.275), ray=True, art="oven_dial",
                    children=[
                    pic("Pointer", (0, 45), (18, 60), (0.98, 0.98, 0.98), art="dial_pointer")])]),
            button("StartBtn", "开关", "On/Off", (0, -40), (170, 110), (0.471, 0.784, 0.471)),
            button("OpenBtn", "开门", "Open", (0, -220), (170, 110), (0.98, 0.824, 0.471)),
            button("CloseBtn", "关门", "Close", (0, -220), (170, 110), (0.667, 0.784, 0.98))]),
        drag_item("Tray", (-650, -320), (320, 90), (0.471, 0.471, 0.51), [f"{ov}/Body/Inside"],
                  art="cake_tray", children=[pic("Cake", (0, 50), (240, 70), (0.98, 0.902, 0.745),
                                                 art="cake")]),
    ])
    oven_steps = sequencer("OvenSteps", [
        send("StandByOpen", f"{ov}/Body", "StandByOpen", "KaoXiangCtrl"), wait("DoorOpened"),
        send("ArmTray", f"{ov}/Tray", "Play", "DragItem"), wait("TrayIn"),
        send("StandByClose", f"{ov}/Body", "StandByClose", "KaoXiangCtrl"), wait("DoorClosed"),
        send("KnobLive", knob, "Play", "OvenKnobCtrl"), wait("KnobSet"),
        send("StandbyStart", f"{ov}/Body", "StandbyStartWork", "KaoXiangCtrl"), wait("Started"),
        delay("Baking", 3),
        send("StandbyStop", f"{ov}/Body", "StandbyStopWork", "KaoXiangCtrl"), wait("Stopped"),
        send("StandByOpenWithEffect", f"{ov}/Body", "StandByOpenWithEffect", "KaoXiangCtrl"),
        wait("DoorOpenedAgain"), send("Done", f"{ov}/Body", "Finish", "KaoXiangCtrl")])
    # The knob's end moves the oven's steps on.
    oven["children"][1]["children"][0]["components"][0]["fields"]["finEvent"] = [
        call("OvenSteps", "PlayNext", "UIInteractiveManager")]
    # So does the tray once it is in and at home there.
    oven["children"][2]["components"][1]["fields"] = {"finEvent": [
        call("OvenSteps", "PlayNext", "UIInteractiveManager")]}
    return story_scene(KITCHEN_SCENE, [eggs, flour, mixer, stir, dough, oven],
                       [egg_steps, oven_steps], background=(0.941, 0.922, 0.98), progress_bar=True)


# ---- 宠物洗澡: the pet shown, lathered and rinsed ------------------------------------------

PET_SCENE = "宠物洗澡"
LATHER_SPOTS = [(-150, 140), (130, 150), (-160, -110), (170, -100)]


def pet(name, body, ears, active):
    """One pet of the shower: body, head, ears and eyes."""
    ear_l, ear_r = ((-90, 280), (90, 280)) if ears == "long" else ((-110, 240), (110, 240))
    ear_size = (60, 170) if ears == "long" else (90, 90)
    kind = name.lower()  # the drawings: story/pics/<kind>_ear, _body and _head
    return obj(name, rect((0, -40), (600, 560)), None, [
        pic("EarL", ear_l, ear_size, body, art=kind + "_ear"),
        pic("EarR", ear_r, ear_size, body, art=kind + "_ear"),
        pic("Body", (0, -110), (480, 320), body, art=kind + "_body"),
        pic("Head", (0, 140), (280, 250), body, art=kind + "_head"),
        pic("EyeL", (-55, 160), (36, 36), (0.157, 0.118, 0.118), art="pet_eye"),
        pic("EyeR", (55, 160), (36, 36), (0.157, 0.118, 0.118), art="pet_eye"),
        pic("Nose", (0, 110), (40, 30), (0.235, 0.157, 0.157), art="pet_nose")], active=active)


def pet_scene():
    la = "Canvas/Lather"
    spots = []
    for i, p in enumerate(LATHER_SPOTS):
        spots.append(obj(f"Spot{i}", rect(p, (120, 120)), [comp(
            "PaoPaoDisplayAnim", finEvent=[call(f"Canvas/Bubbles/Bubble{i}", "AnimPlay",
                                                "PaoPaoItem")])], [
            obj("Foam", rect(size=(170, 140)), [image((1.0, 1.0, 1.0), art="foam"),
                                                view(kind=7)])]))
    rp = "Canvas/RinsePanel"
    canvas = [
        pic("Tiles", (0, 0), (1920, 1080), (0.784, 0.902, 0.961), art="bath_tiles"),
        pic("Tub", (0, -330), (1100, 260), (0.784, 0.882, 0.961), art="tub", children=[
            pic("Water", (0, 60), (1000, 120), (0.588, 0.784, 0.941), art="tub_water")]),
        obj("Pets", rect(size=(10, 10)), [comp(
            "PetTotalCtrl", petArray=[ref(f"Canvas/Pets/{n}") for n in ("Dog", "Cat", "Bunny")],
            showZhuangBan=True, zhuangBanGO=ref("Canvas/Pets/Bow"))], [
            pet("Dog", (0.784, 0.588, 0.392), "round", True),
            pet("Cat", (0.667, 0.667, 0.706), "round", False),
            pet("Bunny", (0.961, 0.941, 0.941), "long", False),
            pic("Bow", (0, 250), (160, 70), (0.902, 0.235, 0.353), art="bow")]),
        obj("Dirt", rect(size=(10, 10)), [group(1)], [
            pic(f"Mud{i}", p, (110, 90), (0.471, 0.353, 0.235), a=0.7, art="mud")
            for i, p in enumerate(LATHER_SPOTS)]),
        obj("PetArea", rect((0, -40), (560, 520)), [
            comp("BoxCollider2D", size=[560, 520]), comp("TriggerActivation")]),
        obj("Lather", rect(size=(10, 10)), [comp(
            "PaoPaoDisplayGameCtrl", dragItem=ref("Canvas/Sponge", "DragItem"),
            finEvent=[call("Rinse", "Play", "PetShowerCtrl")])], spots),
        obj("Bubbles", rect(size=(10, 10)), None, [
            obj(f"Bubble{i}", rect((x + 70, y + 70), (70, 70)), [
                image((1.0, 1.0, 1.0), a=0.8, art="bubble"), view(kind=7),
                comp("PaoPaoItem")]) for i, (x, y) in enumerate(LATHER_SPOTS)]),
        drag_item("Sponge", (-680, -250), (200, 130), (0.98, 0.863, 0.314), [], art="sponge"),
        obj("RinsePanel", rect(full=True), [view(), comp(
            "DragWithFloatValue2", UI=ref(f"{rp}/Shower"), DragItem=ref(f"{rp}/Shower"),
            targetPos=ref("Canvas/PetArea"), displayItems=[ref(f"{rp}/Shine")],
            hideItems=[ref("Canvas/Dirt")])], [
            pic("Shine", (0, 100), (500, 400), (1.0, 1.0, 0.824), a=0.35, sprite="star", alpha=0),
            obj("Shower", rect((650, 120), (200, 160)), [
                image((0.471, 0.667, 0.863), ray=True, art="shower_head"),
                comp("UIInteractiveManager", AutoPlayFirst=False, ShakeWhenDisable2=False)], [
                pic("Pipe", (60, 120), (40, 160), (0.471, 0.667, 0.863), art="shower_pipe"),
                obj("Follow", rect(size=(10, 10)), [comp(
                    "FollowMouse", followStartType=1, isTriggerCheck=True, NotCancel=True,
                    isShowGuide=False, InTriggerMessage=message(rp, "FloatValueAdd",
                                                               "DragWithFloatValue2"))]),
                obj("Wait1", rect(size=(10, 10)), [comp("UIInteractiveItem")]),
                obj("Wait2", rect(size=(10, 10)), [comp("UIInteractiveItem")]),
                obj("Drops", rect((0, -110), (60, 60)), [group(0)], [
                    pic(f"Drop{i}", (30 * i - 30, 0), (24, 36), (0.353, 0.627, 0.902),
                        art="water_drop")
                    for i in range(3)])]),
        ]),
    ]
    roots = [
        obj("Rinse", rect(size=(10, 10)), [comp(
            "PetShowerCtrl", huaSa=ref(rp, "DragWithFloatValue2"),
            shuYeArray=[ref(f"{la}/Spot{i}/Foam") for i in range(len(LATHER_SPOTS))],
            finEvent=victory_calls())]),
        obj("ShowerDrops", rect(size=(10, 10)), [comp(
            "LinYuShuiZhuAnim", moveItem=ref(f"{rp}/Shower/Drops"))]),
        starter("GameStart", la, "PaoPaoDisplayGameCtrl"),
    ]
    return story_scene(PET_SCENE, canvas, roots, background=(0.784, 0.902, 0.961),
                       progress_bar=True)


SCENES = {
    FRUIT_SCENE: fruit_scene,
    ASSEMBLY_SCENE: assembly_scene,
    COOKING_SCENE: cooking_scene,
    KITCHEN_SCENE: kitchen_scene,
    PET_SCENE: pet_scene,
}


def main():
    write_pictures()
    cooking_templates()
    for name, make in SCENES.items():
        write(f"scenes/{name}.json", make())


if __name__ == "__main__":
    main()
