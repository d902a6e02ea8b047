#!/usr/bin/env python3
"""Writes the story's small step games that the level map's row of story games opens:

  assets/scenes/剪纸.json    cutting along lines: the mask, then a paper flower
  assets/scenes/涂色.json    bucket colouring of a house
  assets/scenes/宝箱.json    the dial lock of a treasure chest, then the treasures falling out
  assets/scenes/捉虫.json    bugs caught with a net into a jar, then a mosquito and the hammer
  assets/scenes/健身房.json  level 2's weight lifting, whose victory panel leads to
  assets/scenes/甩脂机.json  the shaking machine, whose victory panel leads to
  assets/scenes/成绩单.json  the report card of level 2
  assets/resources/story/DropStar.json, DropGem.json, DropSparkle.json, StarMark.json
  assets/skeletal/kouzhao.json (the cut-out mask's animations)

Each scene has the camera canvas of the story (1920 x 1080), the settings corner, the story's
particle manager and music, and ends on the story's victory panel; the last one of a game marks
the game played through ("StoryGameDone", read by the level map's buttons). The top-left
450 x 120 (wallet) and top-right 200 x 200 (settings corner) of the screen hold nothing to touch.

Its building blocks are those of scripts/story_games_kit.py, shared with the story games'
writer. Run it again after editing; do not edit the written files.
"""
import copy
import json
import math
import os

from story_games_kit import (ASSETS, call, comp, delay, game_done, image, message, rect, ref,
                             send, sequencer, text_comps, victory_calls, view, write)
import story_games_kit as kit

DARK = (0.2, 0.2, 0.2)
WHITE = (1, 1, 1)


# ---- building blocks (the kit's, with the position and size first) ----

def obj(name, pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, transform=None,
        pivot=None, rot=None):
    return kit.obj(name, transform or rect(pos, size, rot=rot, pivot=pivot), list(comps),
                   list(children), active)


def full():
    return rect(full=True)


def label(zh, en, font=48, size=(300, 100), pos=(0, 0), colour=DARK, name="Label"):
    return obj(name, pos, size, text_comps(zh, en, font, colour))


def button(name, zh, en, pos, size, colour, on_click=(), font=48, text_colour=DARK, extra=(),
           children=()):
    return kit.button(name, zh, en, pos, size, colour, on_click, font, text_colour, 20, extra,
                      children)


def step(name, type_, **fields):
    """A sequencer step on its own child object."""
    return obj(name, size=(10, 10), comps=[comp(type_, **fields)])


def title(zh, en, pos=(0, 440), size=(1000, 100), hides=False):
    comps = text_comps(zh, en, 52, (0.3, 0.2, 0.1))
    if hides:
        comps.append(view(False))
    return obj("Title", pos, size, comps)


def scene(canvas_children, roots=(), background=(0.9, 0.95, 0.98)):
    return {"objects": kit.frame(list(canvas_children) +
                                 [{"name": "ParticleManager", "template": "story/ParticleManager"}],
                                 background) +
            list(roots) + kit.closing_roots()}


def victory_panel(next_scene=None):
    """The story's victory panel; a panel that leads on to another scene than the level map is a
    copy of it with that next scene."""
    if next_scene is None:
        return {"name": "VictoryPanel", "template": "story/VictoryPanel"}
    with open(os.path.join(ASSETS, "resources", "story", "VictoryPanel.json"), encoding="utf-8") as f:
        panel = copy.deepcopy(json.load(f)["objects"][0])
    for c in panel["components"]:
        if c["type"] == "VictoryView":
            c["fields"]["nextSceneName"] = next_scene
    return panel


PANEL = "Canvas/VictoryPanel"
# The object that marks a step game played through, and the calls of the game's last end.
DONE = "StoryGameDone"


def last_end():
    return victory_calls(DONE)


def start_with(path, component, seconds=0.5):
    """Plays `path` a little after the scene starts, once the loader's curtain has lifted."""
    return sequencer("SceneStart", [delay("Wait", seconds), send("Play", path, "Play", component)],
                     auto=True)


def scissors(name, pos):
    return obj(name, pos, (170, 120),
               [image(ray=True, art="paper_scissors"), comp("DragItem"),
                comp("ItemActionTrigger", distance=70)],
               [label("剪刀", "Scissors", 34, (160, 60), (0, -85))])


def cut_line(root, i, start, end, colour):
    """One line of a cutting step: the spot where the scissors go (the line's arrival reaction),
    the handle dragged along it with the scissors' slot, its end, its highlight and its result."""
    (x0, y0), (x1, y1) = start, end
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    mid = ((x0 + x1) / 2, (y0 + y1) / 2)
    return [
        obj("Dots%d" % i, mid, (length, 10), [image((0.45, 0.45, 0.5, 1))], rot=angle),
        obj("Highlight%d" % i, mid, (length, 16), [image((1, 0.8, 0.1, 1)), comp("CanvasGroup")],
            rot=angle),
        obj("Cut%d" % i, mid, (length, 22), [image(colour), comp("CanvasGroup")], rot=angle),
        obj("End%d" % i, end, (60, 60), [image(art="cut_end")]),
        obj("Line%d" % i, start, (110, 110),
            [image(a=0.9, ray=True, art="cut_start"),
             comp("HuaXianCaiJianAnim", slot=ref(root + "/Handle%d/Slot" % i),
                  dragItem2=ref(root + "/Handle%d" % i, "DragItem"),
                  line=ref(root + "/Highlight%d" % i), displayImg=ref(root + "/Cut%d" % i))]),
        obj("Handle%d" % i, start, (70, 70),
            [image((1, 1, 1, 0.01)), comp("DragItem"),
             comp("ItemActionTrigger", targetTrans=[ref(root + "/End%d" % i)], distance=60,
                  isShowGuide=False),
             comp("DragItemTrigger1Time", triggerPos=ref(root + "/End%d" % i))],
            [obj("Slot", size=(10, 10), comps=[comp("CanvasGroup")])]),
    ]


# ---- 剪纸: the mask's three lines with its animations, then a paper flower's two ----

def cutting_scene():
    mask = "Canvas/MaskCut"
    paper = "Canvas/PaperCut"
    mask_lines = [((-380, 170), (380, 170)), ((-380, 0), (380, 0)), ((-380, -170), (380, -170))]
    paper_lines = [((-300, 120), (300, 120)), ((-300, -120), (300, -120))]
    mask_cut = obj("MaskCut", transform=full(), comps=[
        comp("CanvasGroup"),
        comp("HuaXianCaiJianCtrl", anim=ref(mask + "/Mask", "SkeletalAnimation"),
             huaXianCaiJianAnims=[ref(mask + "/Line%d" % i, "HuaXianCaiJianAnim")
                                  for i in range(len(mask_lines))],
             animNameArray=["kouzhao_1_%d_animation" % (i + 1) for i in range(len(mask_lines))],
             dragItem=ref(mask + "/Scissors", "DragItem"),
             finEvent=[call(paper, "Play", "HuaXianCaiJianCtrl2")])],
        children=[obj("Mask", (0, 0), (900, 460),
                      [image(art="face_mask"),
                       comp("SkeletalAnimation", skeleton="kouzhao")],
                      [label("口罩", "Mask", 40, (200, 60), (0, 200))])] +
        [o for i, (a, b) in enumerate(mask_lines)
         for o in cut_line(mask, i, a, b, (0.35, 0.55, 0.85, 1))] +
        [scissors("Scissors", (-720, -380))])
    flower = [obj("Flower", (0, 0), (760, 400), [image(art="paper_flower")],
                  [label("纸花", "Paper flower", 40, (300, 60), (0, 0))])]
    pieces = [obj("Piece%d" % i, ((a[0] + b[0]) / 2, a[1]), (600, 60), active=False, comps=[
        image(art="paper_strip"),
                                                comp("UIMovePath", posArray=[
                                                    ref(paper + "/Away%d" % i)],
                                                    timeArray=[1.0], UniformSpeed=False)])
              for i, (a, b) in enumerate(paper_lines)]
    away = [obj("Away%d" % i, (700, y * 3), (10, 10)) for i, ((_, y), _) in enumerate(paper_lines)]
    paper_cut = obj("PaperCut", transform=full(), comps=[
        comp("CanvasGroup"),
        comp("HuaXianCaiJianCtrl2",
             huaXianCaiJianAnims=[ref(paper + "/Line%d" % i, "HuaXianCaiJianAnim")
                                  for i in range(len(paper_lines))],
             uIMovePaths=[ref(paper + "/Piece%d" % i, "UIMovePath") for i in range(len(paper_lines))],
             dragItem=ref(paper + "/Scissors", "DragItem"),
             finEvent=last_end())],
        children=flower + away +
        [o for i, (a, b) in enumerate(paper_lines)
         for o in cut_line(paper, i, a, b, (0.9, 0.45, 0.55, 1))] + pieces +
        [scissors("Scissors", (-720, -380))])
    # The long title stands right of the middle, clear of the wallet's counters.
    return scene([title("把剪刀拖到蓝点上，沿着线剪开", "Drag the scissors to a blue spot and cut along the line",
                        (110, 440)),
                  mask_cut, paper_cut, {"name": "Guide", "template": "Guide/Guide"},
                  victory_panel()],
                 [start_with(mask, "HuaXianCaiJianCtrl"), game_done("剪纸", DONE)],
                 background=(0.96, 0.94, 0.88, 1))


# ---- 涂色: a house of four parts, four colours ----

COLOURS = [("红", "Red", (0.92, 0.3, 0.3, 1)), ("黄", "Yellow", (0.98, 0.85, 0.25, 1)),
           ("蓝", "Blue", (0.3, 0.55, 0.92, 1)), ("绿", "Green", (0.35, 0.78, 0.4, 1))]
# (name, Chinese, English, centre, size, blank shade)
HOUSE = [("Roof", "屋顶", "Roof", (0, 230), (620, 160), 0.9),
         ("Wall", "墙", "Wall", (0, -20), (520, 340), 0.86),
         ("Door", "门", "Door", (-120, -100), (140, 180), 0.8),
         ("Sun", "太阳", "Sun", (520, 260), (180, 180), 0.93)]


def colouring_scene():
    g = "Canvas/Painting"
    parts = []
    for name, zh, en, pos, size, shade in HOUSE:
        # The drawing is white: the blank shade and each look's colour paint it.
        drawing = "house_" + name.lower()
        looks = [obj("Look%d" % i, size=size, comps=[image(c, paint=drawing)])
                 for i, (_, _, c) in enumerate(COLOURS)]
        # The name sits at the top of its part; the sun's below it, clear of its rays.
        name_y = -size[1] / 2 - 25 if name == "Sun" else size[1] / 2 - 30
        looks.append(label(zh, en, 34, (size[0], 50), (0, name_y), name="Name"))
        parts.append(obj(name, pos, size,
                         [image((shade, shade, shade), ray=True, paint=drawing),
                          comp("BoxCollider2D", size=list(size)),
                          comp("YouQiItem", colorTrans=[ref(g + "/Picture/%s/Look%d" % (name, i))
                                                        for i in range(len(COLOURS))])],
                         looks))
    palette = [obj(en, (-390 + 180 * i, -400), (150, 150), [image(c, ray=True)],
                   [label(zh, en, 36, (140, 60))])
               for i, (zh, en, c) in enumerate(COLOURS)]
    painting = obj("Painting", transform=full(), comps=[
        view(None),
        comp("YouQiTongGame", ColorSelectBtns=[ref(g + "/Palette/" + en) for _, en, _ in COLOURS],
             dragItem=ref(g + "/Bucket"), finBtn=ref(g + "/DoneBtn", "Button"),
             tiShiPos1=ref(g + "/Tip1"), tiShiPos2=ref(g + "/Tip2"), finEvent=last_end())],
        children=[obj("Picture", (0, 40), (1200, 700), children=parts),
                  obj("Palette", transform=full(), children=palette),
                  # the first hint points at the palette from above, clear of its labels
                  obj("Tip1", (-300, -240), (10, 10)), obj("Tip2", (200, -140), (10, 10)),
                  button("DoneBtn", "完成", "Done", (700, -400), (260, 140), (0.98, 0.95, 0.8, 1)),
                  obj("Bucket", size=(110, 110), comps=[image(art="bucket")],
                      children=[label("桶", "Paint", 30, (100, 50)),
                                obj("Trail", size=(10, 10),
                                    comps=[comp("ParticleSystem", playOnAwake=False, loop=True)])])])
    return scene([title("选一个颜色，再涂房子", "Pick a colour, then paint the house"), painting,
                  {"name": "Guide", "template": "Guide/Guide"}, victory_panel()],
                 [start_with("Canvas/Painting", "YouQiTongGame"), game_done("涂色", DONE)])


# ---- 宝箱: the dial lock, then the treasures falling out of the chest ----

def treasure_template(name, zh, en, drawing):
    return {"objects": [obj("Treasure", (0, 0), (150, 150),
                            [image(ray=True, art=drawing), comp("Button"),
                             comp("DropClickItem"),
                             comp("CanvasGroup")],
                            [label(zh, en, 34, (140, 60))])]}


def sparkle_template():
    return {"objects": [obj("Sparkle", (0, 0), (90, 90),
                            [image(art="sparkle"), view(False, 6)])]}


def bubble(name, zh, en, pos):
    return obj(name, pos, (340, 140), [image(art="speech_bubble"), view(None)],
               [label(zh, en, 44, (320, 120))])


def treasure_scene():
    lock = "Canvas/Lock"
    drop = "Canvas/DropGame"
    dial = obj("Lock", (0, -40), (520, 520), [view(None, 7), comp(
        "UnlockGame", target=ref(lock + "/Target"), moveItem=ref(lock + "/Pointer"),
        finEvent=[call("Canvas/Title", "Hide", "ViewItemDisplay"),
                  call(drop + "/DropTitle", "Show", "ViewItemDisplay"),
                  call("Canvas/Chest", "Hide", "ViewItemDisplay"),
                  call("Canvas/ChestOpen", "Show", "ViewItemDisplay"),
                  call("Canvas/ProgressBar", "Hide", "ViewItemDisplay"),
                  call(drop, "Play", "DropClickGame")])],
        [obj("Dial", size=(520, 520), comps=[image(ray=True, art="dial_lock")],
             children=[label("点一下", "Tap!", 40, (220, 70), (0, -120))]),
         obj("Target", size=(520, 520), children=[
             obj("Star", (0, 210), (80, 80), [image(art="lock_star")])]),
         obj("Pointer", size=(40, 40), comps=[image(art="lock_hub")], children=[
             obj("Needle", (0, 0), (16, 200), [image(art="lock_needle")],
                 pivot=(0.5, 0))])])
    # The dial stands over the closed chest's middle: the picture says what it is.
    chest = obj("Chest", (0, -40), (620, 420), [image(art="chest"),
                                                view(False)])
    chest_open = obj("ChestOpen", (0, -330), (620, 240), [image(art="chest_open"),
                                                          view(None)],
                     [label("打开啦！", "It's open!", 44, (400, 80), colour=WHITE)])
    drop_bar = obj("DropBar", (0, 430), (700, 50), [view(None), comp(
        "ProgressBar", slider=ref(drop + "/DropBar/Slider", "Slider"), IsInstance=False)],
        [obj("Slider", transform=full(), comps=[
            image((0.85, 0.85, 0.85, 1)),
            comp("Slider", fillRect=ref(drop + "/DropBar/Slider/Fill", "RectTransform"),
                 interactable=False)],
            children=[obj("Fill", transform=full(), comps=[image((0.3, 0.8, 0.45, 1))])])])
    spawns = [obj("Spawn%d" % i, (x, 320), (10, 10)) for i, x in enumerate((-560, -190, 190, 560))]
    game = obj("DropGame", transform=full(), comps=[comp(
        "DropClickGame", progressBar=ref(drop + "/DropBar", "ProgressBar"),
        startPosArray=[ref(drop + "/Spawn%d" % i) for i in range(len(spawns))],
        endPosY=ref(drop + "/Bottom"),
        prefabs=[{"resource": "story/DropStar"}, {"resource": "story/DropGem"}],
        clickSuccessEffectPrefab={"resource": "story/DropSparkle"},
        successEffectMovePos=ref(drop + "/DropBar"), clickItemParent=ref(drop + "/Items"),
        effectItemParent=ref(drop + "/Effects"),
        duiHuaKuang=ref(drop + "/Bubble", "ViewItemDisplay"),
        duiHuaKuang2=ref(drop + "/Bubble2", "ViewItemDisplay"),
        finEvent=last_end(), failEvent=[call("Canvas/FailView", "Show", "ViewItemDisplay")],
        guideWithTimeScale=ref(drop + "/Hint", "GuideWithTimeScale"))],
        children=spawns + [
            obj("Bottom", (0, -430), (10, 10)),
            obj("Kid", (-770, -300), (200, 300), [image(art="catcher")]),
            bubble("Bubble", "哎呀！", "Oops!", (-600, -60)),
            bubble("Bubble2", "没接住！", "Missed!", (-600, -60)),
            obj("Items", transform=full(), comps=[comp("CanvasGroup")]),
            obj("Effects", transform=full()),
            drop_bar,
            obj("Hint", size=(10, 10), active=False, comps=[comp("GuideWithTimeScale")], children=[
                obj("Hand", (100, -100), (120, 120), [image(art="hint_hand")],
                    [label("点我", "Tap", 36, (110, 60))])]),
            obj("DropTitle", (0, 330), (1000, 100),
                text_comps("宝物掉出来啦，快点它们！", "Treasures! Tap them before they fall!", 52,
                           [0.3, 0.2, 0.1, 1]) + [view(None)])])
    fail = obj("FailView", transform=full(), comps=[image((0, 0, 0, 0.6), ray=True), view(None)],
               children=[label("掉了太多啦！", "Too many fell down!", 80, (1000, 160), (0, 150), WHITE),
                         button("RetryBtn", "再来一次", "Try again", (0, -150), (420, 160),
                                (0.98, 0.9, 0.75, 1),
                                [call("SettingsCorner/ButtonPackage", "ToScence",
                                      "SceneChangeCtrl", "宝箱")])])
    return scene([title("指针转到星星上时点一下", "Tap when the pointer is on the star", (0, 330),
                        hides=True),
                  chest, chest_open, dial, {"name": "ProgressBar", "template": "story/ProgressBar"},
                  game, fail, victory_panel()],
                 [start_with(lock, "UnlockGame"), game_done("宝箱", DONE)],
                 background=(0.85, 0.92, 0.85, 1))


# ---- 捉虫: the net carries the bugs into the jar; then the hammer and the mosquito ----

BUGS = [("Bug0", (-420, 120), dict()),
        ("Bug1", (-80, 220), dict(OffsetX=60, OffsetY=0)),
        ("Bug2", (260, 80), dict(OffsetX=40, OffsetY=20, timeMin=2, timeMax=3))]


MOSQUITO = (-60, -60)
HAMMER_PIVOT = (260, 120)
STRIKE = 30  # degrees the hammer turns (anticlockwise) onto the mosquito


def hammer():
    """The hammer turns about its pivot; struck, its head lands just above the mosquito."""
    sx, sy = MOSQUITO[0] - HAMMER_PIVOT[0], MOSQUITO[1] + 40 - HAMMER_PIVOT[1]
    a = math.radians(-STRIKE)
    rx, ry = sx * math.cos(a) - sy * math.sin(a), sx * math.sin(a) + sy * math.cos(a)
    angle = math.degrees(math.atan2(ry, rx))
    length = math.hypot(rx, ry)
    return obj("Hammer", HAMMER_PIVOT, (40, 40), [image(art="hammer_hub"), comp(
        "ChuiZiAnim", rotateSlot=ref("Canvas/Swat/Hammer/Swing"), endV3=[0, 0, STRIKE])],
        [obj("Swing", size=(10, 10), children=[
            obj("Handle", (rx / 2, ry / 2), (length, 30), [image(art="hammer_handle")],
                rot=angle),
            obj("Head", (rx, ry), (160, 100), [image(art="hammer_head")],
                rot=angle + 90)])])


def bugs_scene():
    net_hook = "Canvas/NetHook"
    net = net_hook + "/Net"
    bugs = [obj(name, pos, (110, 90), [image(art="bug"),
                                        comp("ChongMove", shadow=ref("Canvas/Bugs/%s/Shadow" % name),
                                             **cfg),
                                        comp("ZuBie")],
                [obj("Head", (0, 40), (50, 30), [image(art="bug_head")]),
                 obj("Shadow", (0, -50), (90, 20), [image((0, 0, 0), 0.25, paint="shadow"),
                                                   comp("CanvasGroup")])])
            for name, pos, cfg in BUGS]
    jar = obj("Jar", (620, -250), (280, 340),
              [image(art="jar"), view(None, 7), comp("BoxCollider2D", isTrigger=True,
                                                                   size=[280, 340]),
               comp("ItemEntersInventory", Entranc=ref("Canvas/Jar/Mouth"),
                    Inner=ref("Canvas/Jar/Inside")),
               comp("Collider_drop")],
              [obj("Mouth", (0, 190), (10, 10)), obj("Inside", (0, -40), (10, 10)),
               label("瓶子", "Jar", 40, (200, 60), (0, -120))])
    carry = step("Carry", "ItemCarry", followStartType=1,
                 myTriggerCheck={"targetTriggers": [ref("Canvas/Bugs/" + n) for n, _, _ in BUGS]},
                 myTriggerCheck2={"targetTriggers": [ref("Canvas/Jar")]},
                 Hand=ref(net), InventoryGO=ref("Canvas/Jar"))
    hook = obj("NetHook", (-700, -330), (220, 220), [
        image(ray=True, art="net_hook"),
        comp("UIInteractiveManager", AutoPlayFirst=True, ShakeWhenDisable2=False)],
        [label("按住网兜", "Hold the net", 32, (210, 50), (0, -135)),
         step("Press", "ClickOneTime", IsPointerDown=True, oneTimeFinish=False,
              clickEvent=message(net, "Play", "UIInteractiveManager")),
         step("Done", "UIInteractiveItem"),
         obj("Net", size=(150, 150), comps=[
             image(art="net"),
             comp("UIInteractiveManager", AutoPlayFirst=False, ShakeWhenDisable2=False)],
             children=[label("网", "Net", 40, (140, 60)), carry,
                       step("Home", "UIPosReset"), step("Wait", "UIInteractiveItem")])])
    check = obj("CatchCheck", size=(10, 10), comps=[comp(
        "ItemDrag2Inventory", StartBtn=ref(net_hook), Hand=ref(net), GoodsParent=ref("Canvas/Bugs"),
        Inventory=ref("Canvas/Jar"),
        finEvent=[call("Canvas/Title", "Hide", "ViewItemDisplay"),
                  call("Canvas/Swat", "Show", "ViewItemDisplay"),
                  call("Canvas/Swat/SwatSteps", "Play", "UIInteractiveManager")])])
    swat_steps = sequencer("SwatSteps", [
        step("TapMosquito", "ClickOneTime", InteractiveItem=ref("Canvas/Swat/Mosquito")),
        send("Strike", "Canvas/Swat/Hammer", "AnimPlay"),
        send("Kill", "Canvas/Swat/Mosquito", "BeKilled", "ChongMove"),
        delay("Wait", 1.8),
        send("Win", PANEL, "Victory", "VictoryView"),
        send("Mark", "StoryGameDone", "Play", "StoryGameDone")], auto=False)
    swat = obj("Swat", transform=full(), comps=[view(None)], children=[
        obj("SwatTitle", (0, 440), (1100, 100),
            text_comps("有只蚊子！点它，锤子来帮忙", "A mosquito! Tap it and the hammer helps", 48, DARK)),
        obj("Mosquito", MOSQUITO, (130, 100),
            [image(ray=True, art="mosquito"), comp("CanvasGroup"),
             # It hovers up and down without turning: turned over, it would face away and
             # take no touch.
             comp("ChongMove", OffsetY=30, ChangeLookAtTop=False, timeMin=1.5, timeMax=2.5)],
            [obj("Wing%d" % i, (x, 45), (60, 40), [image(art="mosquito_wing")])
             for i, x in enumerate((-35, 35))]),
        hammer(),
        swat_steps])
    leaves = [obj("Leaf%d" % i, pos, size, [image(art="garden_leaf%d" % i)])
              for i, (pos, size) in enumerate([((-420, 120), (300, 200)), ((-80, 220), (320, 180)),
                                              ((260, 80), (300, 200))])]
    return scene([title("按住网兜，把虫子装进瓶子里", "Hold the net and put the bugs in the jar",
                        hides=True),
                  obj("Garden", transform=full(), children=leaves),
                  obj("Bugs", transform=full(), children=bugs), jar, hook, swat,
                  {"name": "Guide", "template": "Guide/Guide"}, victory_panel()],
                 [check, sequencer("SceneStart", [
                     send("Group%d" % i, "Canvas/Bugs/" + n, "Init", "ZuBie")
                     for i, (n, _, _) in enumerate(BUGS)], auto=True), game_done("捉虫", DONE)],
                 background=(0.85, 0.95, 0.8, 1))


# ---- level 2's gym: weight lifting, the shaking machine, the report card ----

def stopwatch(pos=(-760, 200)):
    return obj("Stopwatch", pos, (200, 200),
               [image(art="stopwatch_small"),
                comp("ViewItemDisplay"),
                comp("Lv2ClockCtrl", rotate1=ref("Canvas/Stopwatch/hand1"),
                     rotate2=ref("Canvas/Stopwatch/hand2"))],
               [obj("hand1", size=(12, 85), pivot=(0.5, 0), comps=[image((0.2, 0.2, 0.2, 1))]),
                obj("hand2", size=(16, 55), pivot=(0.5, 0), comps=[image((0.8, 0.2, 0.2, 1))])])


def count_down():
    items = [obj("cd%d" % n, size=(300, 300), comps=[image(art="count_disc")],
                 children=[obj("Number", size=(280, 280),
                               comps=text_comps(str(n), str(n), 200, [0.9, 0.3, 0.2, 1]))])
             for n in (3, 2, 1)]
    return obj("CountDown", size=(300, 300), comps=[comp(
        "CountDown", itemDisplayInOrder={"displayArray": [ref("Canvas/CountDown/cd%d" % n)
                                                          for n in (3, 2, 1)],
                                         "displayAnimType": 5,
                                         # the game shows once the "1" has gone
                                         "displayLastItem": False})], children=items)


def plot(lines):
    texts = [obj("line%d" % i, (180, -330), (1200, 260), [view(None)] + text_comps(zh, en, 52, DARK))
             for i, (zh, en) in enumerate(lines)]
    return {"name": "plot", "template": "story/PlotDialogue",
            "components": [comp("PlotDialogueDisplayCreater", bgDisplay=False,
                                texts=[ref("Canvas/plot/line%d" % i) for i in range(len(lines))],
                                # the box goes with the dialogue
                                bgs=[ref("Canvas/plot/bg"), ref("Canvas/plot/box")],
                                characters=[ref("Canvas/plot/character")],
                                nextBtn=ref("Canvas/plot/nextBtn", "Button"))],
            "children": texts}


def gym_scene(name, lines, game, game_type, next_scene, extra_canvas=(), show_game=False):
    """A gym scene of level 2: the level's controller with its dialogue, tap to start, countdown
    and views; the game starts 3 s after the tap, as the level's treadmill does."""
    views = [
        obj("ChengGongView", (0, 300), (700, 200), [image((0.3, 0.8, 0.4, 1)), view(None, 7)],
            [label("成功！", "Success!", 90, (680, 180), colour=WHITE)]),
        obj("ShiBaiView", transform=full(), comps=[image((0, 0, 0, 0.6), ray=True), view(None, 7)],
            children=[label("时间到了！", "Time is up!", 90, (900, 160), (0, 150), WHITE),
                      button("chongKaiBtn", "重新开始", "Try again", (0, -150), (420, 160),
                             (0.98, 0.9, 0.75, 1),
                             [call("SettingsCorner/ButtonPackage", "ToScence", "SceneChangeCtrl",
                                   name)])])]
    tap = button("TapStartBtn", "点击开始", "Tap to start", (0, 0), (500, 200), (0.98, 0.85, 0.6, 1),
                 [call("GameStart", "Play", "UIInteractiveManager")], font=60)
    manager = obj("Lv2GameManager", size=(10, 10), comps=[comp(
        "Lv2GameManager", plot=ref("Canvas/plot", "PlotDialogueDisplayCreater"),
        tapStartBtn=ref("Canvas/TapStartBtn", "Button"), countDown=ref("Canvas/CountDown", "CountDown"),
        chengGongView=ref("Canvas/ChengGongView", "ViewItemDisplay"),
        shiBaiView=ref("Canvas/ShiBaiView", "ViewItemDisplay"),
        chongKaiBtn=ref("Canvas/ShiBaiView/chongKaiBtn", "Button"))])
    # A game with a button of its own comes up with the tap to start, not under the dialogue.
    shown = [send("Show", 
        "Canvas/" + game["name"], "Show", "ViewItemDisplay")] if show_game else []
    start_game = sequencer("GameStart", shown + [
        delay("Wait", 3),
        send("Play", "Canvas/" + game["name"], "Play",
                                                             game_type)], auto=False)
    level_start = sequencer("LevelStart", [send("PlayLevel", "Lv2GameManager", "Play",
                                                "Lv2GameManager")], auto=True)
    return scene([game] + list(extra_canvas) + [stopwatch(), count_down(), tap, plot(lines)] + views +
                 [victory_panel(next_scene)],
                 [manager, level_start, start_game], background=(0.88, 0.92, 0.98, 1))


def bar2(name, pos):
    return {"name": name, "template": "story/ProgressBar2", "transform": rect(pos, (700, 50))}


def weight_lifting_scene():
    g = "Canvas/JuZhong"
    person = [obj("fangXia", (0, -60), (360, 480),
                  [image(art="lifter_down"), comp("CanvasGroup")],
                  [obj("Bar", (0, -60), (520, 30), [image(art="barbell")]),
                   label("放下", "Weights down", 36, (320, 60), (330, 0))]),
              obj("juQi", (0, -60), (360, 480),
                  [image(art="lifter_up"), comp("CanvasGroup")],
                  [obj("Bar", (0, 150), (520, 30), [image(art="barbell")]),
                   label("举起来！", "Lift!", 44, (320, 60), (330, 0))])]
    bottle = obj("BottlePath", size=(10, 10), comps=[comp(
        "UIMovePath", posArray=[ref(g + "/PathUp"), ref(g + "/PathOut")], timeArray=[2.5, 2.5],
        UniformSpeed=False)],
        children=[obj("Bottle", size=(130, 170), comps=[
            image(ray=True, art="energy_bottle"),
            comp("Lv2NengLiangPingCtrl", flyTarget=ref(g + "/JuZhongBar"))],
            children=[label("能量", "Energy", 30, (120, 50))])])
    game = obj("JuZhong", transform=full(), comps=[comp(
        "Lv2JuZhongGame", clockCtrl=ref("Canvas/Stopwatch", "Lv2ClockCtrl"),
        progressBar=ref(g + "/JuZhongBar", "ProgressBar2"), juQi=ref(g + "/juQi"),
        fangXia=ref(g + "/fangXia"), movePathPrefab=ref(g + "/Templates/BottlePath"),
        entityPosArray=[ref(g + "/Throw0"), ref(g + "/Throw1")])],
        children=person + [
            obj("Throw0", (-700, -380), (10, 10)), obj("Throw1", (700, -380), (10, 10)),
            obj("PathUp", (0, 220), (10, 10)), obj("PathOut", (0, 800), (10, 10)),
            obj("Templates", transform=full(), active=False, children=[bottle]),
            obj("Hint", (0, 330), (1100, 80),
                text_comps("点能量瓶，别让能量用完！", "Tap the energy bottles, keep the energy up!", 44, DARK)),
            bar2("JuZhongBar", (0, 430))])
    return gym_scene("健身房", [("举重要有能量哦！点飞过来的能量瓶。",
                                 "Lifting needs energy! Tap the bottles that fly by.")],
                     game, "Lv2JuZhongGame", "甩脂机")


def shaking_scene():
    g = "Canvas/ShuaiZhiJi"
    game = obj("ShuaiZhiJi", transform=full(), comps=[view(None, SoundDelayTime=-1), comp(
        "Lv2ShuaiZhiJiGame", clockCtrl=ref("Canvas/Stopwatch", "Lv2ClockCtrl"),
        progressBar=ref(g + "/StarBar", "ProgressBar2"), display=ref(g + "/Machine"),
        progressBar2=ref(g + "/RateBar", "ProgressBar2"), btn=ref(g + "/TapBtn", "Button"),
        starStartPos=ref(g + "/Machine"), starEndPos=ref(g + "/StarEnd"))],
        children=[
            obj("Machine", (-250, -170), (420, 460), [image(art="shaker")],
                [obj("Kid", (0, -20), (200, 300), [image(art="shaker_kid")]),
                 label("甩脂机", "Shaking machine", 40, (400, 70), (0, 265))]),
            button("TapBtn", "快点点我！", "Tap fast!", (420, -200), (340, 340), (0.98, 0.8, 0.5, 1),
                   font=52),
            obj("RateLabel", (-450, 190), (160, 60), text_comps("速度", "Speed", 36, DARK)),
            bar2("RateBar", (0, 190)),
            obj("StarLabel", (-450, 300), (160, 60), text_comps("星星", "Stars", 36, DARK)),
            bar2("StarBar", (0, 300)),
            obj("StarEnd", (350, 300), (10, 10))])
    marks = obj("Marks", transform=full(), comps=[comp(
        "MarkDisplayEffect", screenCenterPos=ref("Canvas/Marks/Center"), pos1=ref("Canvas/Marks/Pos1"),
        pos2=ref("Canvas/Marks/Pos2"), prefab={"resource": "story/StarMark"})],
        children=[obj("Center", size=(10, 10)), obj("Pos1", size=(10, 10)), obj("Pos2", size=(10, 10))])
    return gym_scene("甩脂机", [("站上甩脂机，快快点按钮，赢十颗星星！",
                                 "Stand on the shaking machine and tap fast to win ten stars!")],
                     game, "Lv2ShuaiZhiJiGame", "成绩单", [marks], show_game=True)


RANKS = ["Lily|莉莉", "Tom|汤姆", "Mia|米娅", "Leo|小乐", "Amy|艾米", "Me|我"]


def report_card_scene():
    c = "Canvas/Card"
    rows = []
    for i, n in enumerate(RANKS):
        en, zh = n.split("|")
        me = i == 5
        rows.append(obj("Row%d" % i, (0, 210 - 95 * i), (760, 82),
                        [image((1, 0.85, 0.4, 1) if me else (0.82, 0.9, 1, 1))],
                        [obj("Rank", (-300, 0), (120, 70),
                             [comp("Text", text=str(i + 1), fontSize=48, alignment=4,
                                   raycastTarget=False, color=kit.colour(DARK))]),
                         label(zh, en, 44, (400, 70), (40, 0))]))
    card = obj("Card", (0, -20), (900, 720), [image((0.93, 0.96, 1, 1)), comp(
        "ChengJiDanCtrl", items=[ref(c + "/Row%d" % i) for i in range(6)],
        Rankings=[ref(c + "/Row%d/Rank" % i, "Text") for i in range(6)],
        scoreTxt=ref(c + "/Score/Value", "Text"),
        liZiArray=[ref(c + "/Confetti%d" % i, "ParticleSystem") for i in range(2)],
        finEvent=last_end())],
        rows + [obj("Score", (0, 300), (700, 80), children=[
            label("得分", "Score", 44, (200, 70), (-150, 0)),
            obj("Value", (120, 0), (300, 70), [comp("Text", text="1000", fontSize=56, alignment=4,
                                                    raycastTarget=False, color=[0.85, 0.3, 0.2, 1])])])] +
        [obj("Confetti%d" % i, (-300 + 600 * i, 300), (10, 10),
             [comp("ParticleSystem", playOnAwake=False, loop=True)]) for i in range(2)])
    return scene([title("运动会成绩单", "Sports day report card"), card, victory_panel()],
                 [start_with(c, "ChengJiDanCtrl", 1.0), game_done("健身房", DONE)],
                 background=(0.9, 0.9, 0.98, 1))


# ---- writing ----

SCENES = {"剪纸": cutting_scene, "涂色": colouring_scene, "宝箱": treasure_scene, "捉虫": bugs_scene,
          "健身房": weight_lifting_scene, "甩脂机": shaking_scene, "成绩单": report_card_scene}


def main():
    for name, build in SCENES.items():
        write(f"scenes/{name}.json", build())
    write("resources/story/DropStar.json",
          treasure_template("DropStar", "星星", "Star", "drop_star"))
    write("resources/story/DropGem.json",
          treasure_template("DropGem", "宝石", "Gem", "drop_gem"))
    write("resources/story/DropSparkle.json", sparkle_template())
    write("resources/story/StarMark.json",
          {"objects": [obj("Mark", size=(70, 70), comps=[image(art="star_mark")])]})
    write("skeletal/kouzhao.json",
          {"animations": {"kouzhao_1_%d_animation" % i: {"duration": 0.5} for i in range(1, 7)}})
    with open(os.path.join(ASSETS, "build.json"), encoding="utf-8") as f:
        build = json.load(f)
    missing = [n for n in SCENES if n not in build["scenes"]]
    if missing:
        print("add to assets/build.json:", " ".join(missing))


if __name__ == "__main__":
    main()
