#!/usr/bin/env python3
"""Writes the nail art data: the makeover level assets/scenes/Lv3.json with its finger close-ups
assets/resources/shouzhi.json, the nail salon assets/scenes/化妆店.json with its finger templates
under assets/resources/nail_art/, the games' shared effect table and the small pictures.
Run from the repository root after changing the layout; the output is committed."""
import json
import os

import plain_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
FINGERS = ["damuzhi", "shizhi", "zhongzhi", "wumingzhi", "xiaozhi"]
NAIL_W, NAIL_H = 64, 96
POLISH = {"hong": (220, 40, 60), "lan": (50, 90, 220), "lv": (40, 170, 80)}
GLITTER = {"jin": (240, 200, 60), "yin": (200, 200, 210)}
STICKERS = ["tiezhi1", "tiezhi2"]
GEMS = ["baoshi1", "baoshi2"]
PATTERNS = ["huawen1", "huawen2"]
TATTOOS = ["wenshen1", "wenshen2"]
RINGS = ["jiezhi1", "jiezhi2"]
TABS = ["xingzhuang", "zhijiayou", "fense", "tiezhi", "baoshi", "huawen"]


def png(path, w, h, rgba):
    plain_png.write(os.path.join(ROOT, "resources", path + ".png"),
                    plain_png.encode(w, h, [bytes(rgba) * w] * h))


def rect(pos=(0, 0), size=(100, 100), full=False, scale=None):
    f = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    if full:
        f = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    if scale is not None:
        f["localScale"] = [scale, scale, scale]
    return {"type": "RectTransform", "fields": f}


def color(rgb, a=1.0):
    return [rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, a]


def image(rgb=(255, 255, 255), a=1.0, ray=True, sprite=None):
    f = {"color": color(rgb, a), "raycastTarget": ray}
    if sprite:
        f["sprite"] = {"resource": sprite}
    return {"type": "Image", "fields": f}


def shown(hide_at_start=True):
    """A ViewItemDisplay with its alpha group."""
    return [{"type": "CanvasGroup"},
            {"type": "ViewItemDisplay", "fields": {"HideAtStart": hide_at_start}}]


def obj(name, tr=None, comps=None, children=None, active=True, oid=None):
    o = {"name": name, "transform": tr or rect()}
    if oid is not None:
        o["id"] = oid
    if not active:
        o["active"] = False
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def button(name, pos, size=(160, 90), rgb=(255, 200, 80), extra=None, children=None,
           hide=True, active=True):
    return obj(name, rect(pos, size), [image(rgb), {"type": "Button"}] + shown(hide) + (extra or []),
               children, active)


# ---- the finger close-ups -------------------------------------------------------------------

def layer(name, finger, shape, painter, draw, twin):
    suffix = "_show" if twin else ""
    return obj(name, rect((0, 0), (NAIL_W, NAIL_H)), [
        image(ray=False),
        {"type": painter, "fields": {"drawObj": {"resource": draw},
                                     "modelTex": {"resource": "nail_art/nail"}}},
        # Close-up and twin share the picture names, so a confirmed finger shows on the hand.
        {"type": "Texture2DSL", "fields": {"picName": f"lv3_{finger}_{shape}_{name}",
                                           "autoLoad": False}},
    ]) if not twin else obj(name, rect((0, 0), (NAIL_W, NAIL_H)), [
        image(ray=False),
        {"type": painter, "fields": {"drawObj": {"resource": draw},
                                     "modelTex": {"resource": "nail_art/nail"}}},
        {"type": "Texture2DSL", "fields": {"picName": f"lv3_{finger}_{shape}_{name}",
                                           "autoLoad": False}},
    ])


def finger_tree(finger, root_path, pos, twin):
    """A close-up (twin False) or its hand twin: shapes, stickers, gems and patterns."""
    name = finger + ("_show" if twin else "")
    shapes = [obj(str(s), rect((0, 0), (NAIL_W, NAIL_H)), [image((250, 225, 215), ray=False)],
                  [layer("tuse", finger, s, "Tuse", "nail_art/polish_hong", twin),
                   layer("tuse2", finger, s, "Tuse2", "nail_art/glitter_jin", twin)],
                  active=(s == 1)) for s in range(1, 7)]

    def choices(holder, names, rgb):
        return obj(holder, rect((0, 0), (NAIL_W, NAIL_H)), None,
                   [obj(n, rect((0, 10), (30, 30)), [image(rgb, ray=False), {"type": "CanvasGroup"}],
                        active=False) for n in names])

    here = f"{root_path}/{name}"
    items = [{"path": f"{here}/zhijiaxingzhuang/{s}"} for s in range(1, 7)]
    items += [{"path": f"{here}/tiezhi/{n}"} for n in STICKERS]
    items += [{"path": f"{here}/baoshi/{n}"} for n in GEMS]
    items += [{"path": f"{here}/huawen/{n}"} for n in PATTERNS]
    key = FINGERS.index(finger)
    comps = [{"type": "DisplaySL", "fields": {
        "keyName": ["damuzhiSave", "shizhiSave", "zhongzhiSave", "wumingzhiSave", "xiaozhiSave"][key],
        "displayItems": items, "AutoLoad": False}}]
    if not twin:
        comps = shown() + comps
    scale = 4 if not twin else 1
    return obj(name, rect(pos, (NAIL_W, NAIL_H), scale=scale), comps, [
        obj("zhijiaxingzhuang", rect((0, 0), (NAIL_W, NAIL_H)), None, shapes),
        choices("tiezhi", STICKERS, (255, 120, 180)),
        choices("baoshi", GEMS, (120, 220, 255)),
        choices("huawen", PATTERNS, (255, 255, 255)),
    ])


def template():
    return {"objects": [obj("shouzhi", rect(full=True), None,
                            [finger_tree(f, "shouzhi", (0, 0), False) for f in FINGERS])]}


# ---- the level scene ------------------------------------------------------------------------

def plot(name, lines):
    texts = [obj(f"text{i}", rect((0, -300), (1200, 160)),
                 [{"type": "Text", "fields": {"text": t, "fontSize": 48, "raycastTarget": False}}]
                 + shown()) for i, t in enumerate(lines)]
    return obj(name, rect(full=True), [{"type": "CanvasGroup"}, {"type": "PlotDialogueDisplayCreater", "fields": {
        "texts": [{"path": f"Canvas/Lv3Root/{name}/text{i}"} for i in range(len(lines))],
        "nextBtn": {"path": f"Canvas/Lv3Root/{name}/nextBtn"}}}],
        texts + [obj("nextBtn", rect(full=True), [image(a=0), {"type": "Button"}] + shown())])


def hand_button_strip(tabs):
    return [button(t, (-330 + 130 * i, 0), (120, 80), (255, 170, 200), [
        {"type": "UIClick", "fields": {"UIGO": {"path": f"Canvas/Lv3Root/meijiachangjing/UI/副UI/{PANEL[t]}"},
                                       "secondUI": {"path": "Canvas/Lv3Root/meijiachangjing/UI/副UI"}}}],
                   hide=False) for i, t in enumerate(tabs)]


PANEL = {"xingzhuang": "指甲形状", "zhijiayou": "指甲颜色", "fense": "粉色", "tiezhi": "贴纸",
         "baoshi": "宝石", "huawen": "花纹", "wenshen": "纹身", "jiezhi": "戒指"}


def option_panel(name, buttons, comp, active=False):
    return obj(name, rect((0, -420), (1400, 120)), None,
               [obj("Viewport", rect(full=True), None,
                    [obj("Content", rect((0, 0), (1200, 100)), None,
                         [button(b, (-450 + 150 * i, 0), (120, 90), (200, 230, 255), [{"type": comp}],
                                 hide=False) for i, b in enumerate(buttons)])])], active)


def polish_panels():
    # One polish panel per nail shape, each a list of the polish buttons.
    return obj("指甲颜色", rect((0, -420), (1400, 120)), None, [
        obj(str(s), rect(full=True), None,
            [obj("Viewport", rect(full=True), None,
                 [obj("Content", rect((0, 0), (1200, 100)), None,
                      [button(c, (-450 + 150 * i, 0), (120, 90), POLISH[c], [{"type": "ZhijiayanseClick"}],
                              hide=False) for i, c in enumerate(POLISH)])])], active=False)
        for s in range(1, 7)], active=False)


def scene():
    stage = "Canvas/Lv3Root/meijiachangjing"
    fingers_hand = [obj(f"{f}_show", rect((-240 + 120 * i, 120), (NAIL_W, NAIL_H)), None, None)
                    for i, f in enumerate(FINGERS)]
    hand_twins = [finger_tree(f, f"{stage}/shou", (-240 + 120 * i, 120), True)
                  for i, f in enumerate(FINGERS)]
    del fingers_hand
    shou = obj("shou", rect((0, 0), (1000, 800)), [image((250, 215, 190), ray=False)] + shown(), hand_twins + [
        obj("zhijia", rect(full=True), [{"type": "CanvasGroup"}],
            [obj(str(i), rect((-240 + 120 * i, 120), (100, 140)),
                 [image(a=0), {"type": "Button"}]) for i in range(5)]),
        obj("wenshen", rect((0, -150), (200, 200)), None,
            [obj(n, rect((0, 0), (150, 150)), [image((90, 60, 160), ray=False)], active=False) for n in TATTOOS]),
        obj("jiezhi", rect((120, 40), (80, 40)), None,
            [obj(n, rect((0, 0), (60, 30)), [image((250, 210, 60), ray=False)], active=False) for n in RINGS]),
        obj("xiaojiantou", rect((0, 300), (60, 60)), [image((255, 80, 80), ray=False), {"type": "CanvasGroup"}]),
    ])
    yanse = obj("yanseBase", rect((0, 0), (10, 10)), None, [
        obj(str(s), rect((0, 0), (10, 10)), None, [
            obj("pictures", rect(), None, [obj(c, rect(), [image(ray=False, sprite=f"nail_art/polish_{c}")])
                                         for c in POLISH]),
            obj("liangfen", rect(), None, [obj(g, rect(), [image(ray=False, sprite=f"nail_art/glitter_{g}")])
                                         for g in GLITTER]),
        ]) for s in range(1, 7)], active=False)
    ui = obj("UI", rect((0, 0), (1920, 1080)), shown(), [
        obj("主UI", rect((0, 380), (1000, 120)), None, [
            obj("0", rect(full=True), shown(False), hand_button_strip(TABS[:3])),
            obj("1", rect(full=True), shown(), hand_button_strip(TABS[3:])),
            obj("2", rect(full=True), shown(), hand_button_strip(["wenshen", "jiezhi"])),
        ]),
        obj("副UI", rect(full=True), None, [
            option_panel("指甲形状", [str(s) for s in range(1, 7)], "ZhijiaxingzhuangClick", True),
            polish_panels(),
            option_panel("粉色", list(GLITTER), "LiangfenClick"),
            option_panel("贴纸", STICKERS, "TiezhiClick"),
            option_panel("宝石", GEMS, "BaoshiClick"),
            option_panel("花纹", PATTERNS, "HuawenClick"),
            option_panel("纹身", TATTOOS, "WenshenClick"),
            option_panel("戒指", RINGS, "JiezhiClick"),
        ]),
        button("leftBtn", (-600, 380), (90, 90), extra=[{"type": "leftBtnClick", "fields": {
            "UIMain0": {"path": f"{stage}/UI/主UI/0"}, "UIMain1": {"path": f"{stage}/UI/主UI/1"},
            "rightBtn": {"path": f"{stage}/UI/rightBtn"}}}], hide=False, active=False),
        button("rightBtn", (600, 380), (90, 90), extra=[{"type": "RightBtnClick", "fields": {
            "UIMain0": {"path": f"{stage}/UI/主UI/0"}, "UIMain1": {"path": f"{stage}/UI/主UI/1"},
            "leftBtn": {"path": f"{stage}/UI/leftBtn"}}}], hide=False),
    ])
    brushes = obj("zhijiashua", rect((700, 0), (10, 10)), None, [
        obj(c, rect((0, 0), (60, 160)), [image(POLISH[c]), {"type": "DragItem", "fields": {
            "AutoPlay": True, "playForever": True}}],
            [obj("tip", rect((0, 80), (10, 10)))], active=False) for c in POLISH])
    glitter = obj("liangfenshua", rect((700, -200), (10, 10)), None, [
        obj("liangfenshua", rect((0, 0), (60, 160)), [image((240, 200, 60)), {"type": "DragItem", "fields": {
            "AutoPlay": True, "playForever": True}}, {"type": "UIJumpAnim"}, {"type": "LiangfenshuaJump"}],
            [obj("tip", rect((0, 80), (10, 10)))], active=False)])
    sld = obj("Slider", rect((-700, 0), (60, 400)), [
        {"type": "Slider", "fields": {"direction": 2, "handleRect": {"path": f"{stage}/Slider/Handle"}}},
        {"type": "SliderChange"}] + shown(), [
        obj("Handle", rect((0, 0), (80, 40)), [image((255, 255, 255))]),
        obj("hand", rect((60, 0), (60, 60)), [image((255, 230, 200), ray=False)], active=False)])
    prompt = obj("shouzhangtishitu", rect((0, 0), (900, 700)), [image((255, 250, 240))] + shown(), [
        obj("shouzhang", rect((0, 60), (600, 400)), [image((250, 215, 190), ray=False)], [
            obj("duihao", rect(full=True), None,
                [obj(str(i), rect((-240 + 120 * i, 0), (90, 90)), [image((230, 230, 230)), {"type": "Button"}],
                     [obj("mark", rect((0, 0), (60, 60)), [image((40, 200, 80), ray=False)], active=False)])
                 for i in range(5)])]),
        button("apply", (150, -280), (200, 90), (80, 200, 120)),
        button("cancel", (-150, -280), (200, 90), (220, 100, 100)),
    ])
    meijia = obj("meijiachangjing", rect(full=True), None, [
        obj("bg", rect(full=True), [image((255, 235, 240), ray=False)]),
        yanse, shou, ui, brushes, glitter, sld, prompt])
    changjing = obj("changjing", rect(full=True), None, [
        obj("bj", rect(full=True), [image((180, 150, 120), ray=False)],
            [obj("火", rect((0, -300), (200, 200)), [image((255, 120, 0), ray=False)])]),
        obj("ren", rect(full=True), None, [
            obj("selinna", rect((-600, -100), (200, 500)), [image((200, 120, 160), ray=False)]),
            obj("youjinna", rect((600, -100), (200, 500)), [image((120, 160, 200), ray=False)]),
            obj("yuesefen", rect((0, -100), (200, 500)), [image((160, 200, 120), ray=False)]),
            obj("selinnaTarget", rect((-250, -100), (10, 10))),
            obj("youjinnaTarget", rect((250, -100), (10, 10))),
        ]),
    ])
    okbtn = obj("OKBtn", rect(full=True), None,
                [button(f"ok{i}", (760, -420), (160, 100), (90, 200, 90),
                        children=[obj("light", rect((0, 0), (180, 120)), [image((255, 255, 180), 0.5, False)])])
                 for i in range(5)] +
                # Below the coin counter and the settings corner at the top of the screen.
                [button("okComplete", (760, 280), (160, 100), (90, 200, 200)),
                 button("okComplete2", (760, 280), (160, 100), (200, 90, 200)),
                 button("lastBtn", (-760, 280), (160, 100), (200, 200, 90))])
    mask = lambda n: obj(n, rect(full=True), [image((0, 0, 0), ray=False),
                                              {"type": "CanvasGroup", "fields": {"alpha": 0}}])
    root = obj("Lv3Root", rect(full=True), None, [
        changjing, meijia, okbtn,
        button("resetBtn", (-760, -420), (160, 100), (240, 160, 60)),
        button("copyBtn", (-560, -420), (160, 100), (160, 120, 240)),
        plot("plot0", ["今天要参加舞会啦！", "我们去做漂亮的指甲吧！"]),
        plot("plot1", ["指甲真漂亮！", "舞会开始啦！"]),
        obj("Victory", rect(full=True), [{"type": "CanvasGroup"}, {"type": "ViewDisplay"},
                                         {"type": "VictoryView", "fields": {
                                             "nextSceneName": "LevelMap",
                                             "nextBtn": {"path": "Canvas/Lv3Root/Victory/group_fade/next"}}}],
            [obj("group_fade", rect(full=True), None, [
                obj("bg", rect(full=True), [image((255, 255, 255), 0.8)]),
                obj("next", rect((0, -300), (240, 120)), [image((90, 200, 90)), {"type": "Button"}])])]),
        mask("mask2"), mask("mask"),
    ])
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"fields": {"localPosition": [0, 0, -10]}},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}]},
        obj("Canvas", {"type": "RectTransform"}, [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}], [root, PARTICLES]),
        {"name": "Lv3GameManager", "components": [
            {"type": "Lv3GameManager", "fields": {"sceneObjectBase": {"path": "Canvas/Lv3Root"}}},
            {"type": "MyGameStart", "fields": {"myMessage": {
                "TargetGO": {"path": "Lv3GameManager"}, "MessageName": "Plot",
                "ComponentName": "Lv3GameManager"}}}]},
        MUSIC, CORNER,
    ]}



# ---- the effect table shared by the nail art scenes -------------------------------------------

EFFECTS = ["Particle/Star", "Particle/Success_ribbon"] + ["Particle/Star"] * 10 + [
    "Particle/换指甲", "Particle/换装1", "Particle/换装2", "Particle/换指甲2",
    "Particle/SmallSuccess_star", "Particle/SmallSuccess_heart", "Particle/BigSuccess_fireworks"]
PARTICLES = {"name": "ParticleManager", "template": "nail_art/ParticleManager"}
# The app's settings corner, with its way back to "Map".
CORNER = {"template": "SettingsCorner"}
MUSIC = {"name": "BGMusic", "components": [{"type": "BGSoundPlay", "fields": {"BGMusic": {"resource": "music/nail_art"}}}]}


def particle_template():
    return {"objects": [obj("ParticleManager", rect(full=True), [
        {"type": "ParticleManager", "fields": {
            "particlePathArray": EFFECTS,
            "SmallSuccessPathArray": ["Particle/SmallSuccess_star", "Particle/SmallSuccess_heart"],
            "SuccessPathArray": ["Particle/Success_ribbon"],
            "BigSuccessPathArray": ["Particle/BigSuccess_fireworks"]}}])]}


# ---- the nail salon -----------------------------------------------------------------------------

SALON_W, SALON_H = 120, 180  # a layer canvas: its rectangle and its pictures, one pixel a unit
SHAPES = [(250, 225, 215), (245, 215, 205), (240, 220, 225), (250, 230, 200)]
PALETTE = [(230, 40, 60), (250, 120, 40), (250, 200, 50), (120, 200, 60), (40, 170, 120),
           (40, 170, 220), (50, 90, 220), (130, 70, 210), (220, 80, 190), (250, 150, 190),
           (120, 80, 60), (40, 40, 50)]
GLITTERS = [(240, 200, 60), (200, 200, 210), (250, 140, 200), (140, 220, 250), (170, 120, 250),
            (120, 230, 150)]
DECOS = [(255, 80, 120), (255, 200, 60), (120, 220, 255), (200, 120, 255), (255, 255, 255),
         (250, 150, 60), (90, 210, 140), (255, 120, 200), (230, 230, 120), (160, 200, 255),
         (255, 170, 170), (200, 255, 200)]
BRUSH_HOME = (300, 0)      # a brush's place beside its canvas
SALON_FINGER_POS = (0, 40)  # the open close-up on the screen
HAND_POS = [(-420 + 210 * k, 0) for k in range(5)]
HAND_SCALE = 0.6


def png_striped(path, w, h, a, b, band):
    row = b"".join(bytes(a if (x // band) % 2 == 0 else b) for x in range(w))
    plain_png.write(os.path.join(ROOT, "resources", path + ".png"),
                    plain_png.encode(w, h, [row] * h))


def salon_pictures():
    for i, rgb in enumerate(SHAPES):
        png(f"nail_art/salon_shape_{i}", SALON_W, SALON_H, rgb + (255,))
    png("nail_art/salon_diyou", SALON_W, SALON_H, (255, 240, 245, 255))
    for i, rgb in enumerate(PALETTE):
        png(f"nail_art/salon_yanse_{i}", SALON_W, SALON_H, rgb + (255,))
        png_striped(f"nail_art/salon_huawen_{i}", SALON_W, SALON_H, rgb + (255,), (255, 255, 255, 255), 12)
    for i, rgb in enumerate(GLITTERS):
        png(f"nail_art/salon_liangfen_{i}", SALON_W, SALON_H, rgb + (200,))
        png_striped(f"nail_art/salon_stripe_{i}", SALON_W, SALON_H, rgb + (255,), rgb + (90,), 20)


class Ids:
    """Ids inside one template file."""
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def salon_canvas(ids, word, shape, finger, brushes, auto_complete):
    """A layer canvas (an ImageChange3) over shape `shape`: its picture, mask and at child index 2
    its brush, which paints while it is dragged over the canvas."""
    cid, pic, msk, brush, bimg, bmsk = (ids() for _ in range(6))
    full = rect(full=True)
    fields = {"width": SALON_W, "height": SALON_H, "drawRange": 70,
              "brushSpriteArray": [{"resource": b} for b in brushes],
              "displayDef": {"resource": f"nail_art/salon_shape_{shape}"},
              "imageCanvas": {"id": pic}, "imageCanvasMask": {"id": msk},
              "brushImg": {"id": bimg}, "brushImgMask": {"id": bmsk}, "dragItem": {"id": brush}}
    if auto_complete:
        fields["isZiDongBuQuan"] = True
    saver = {"picName": f"{word}_{shape + 1}{finger}", "autoLoad": False}
    return obj(word, rect((0, 0), (SALON_W, SALON_H)), [
        image(a=0.01, ray=False), {"type": "BoxCollider2D", "fields": {"size": [SALON_W, SALON_H]}},
        {"type": "TriggerActivation"}, {"type": "ImageChange3", "fields": fields}], [
        obj("Picture", full, [image(ray=False, sprite=f"nail_art/salon_shape_{shape}"),
                              {"type": "Texture2DSL", "fields": saver}], oid=pic),
        obj("Mask", full, [image(a=0, ray=False)], oid=msk),
        obj("shua", rect(BRUSH_HOME, (60, 160)), [
            image((240, 200, 220)), {"type": "DragItem", "fields": {"playForever": True}},
            {"type": "ItemActionTrigger3", "fields": {"targetTrans": [{"id": cid}], "isShowGuide": False}},
            {"type": "BrushDragItem", "fields": {"imageChange": {"id": cid}}}] + shown(), oid=brush),
        obj("Brush", full, [image(ray=False, sprite=brushes[0])], oid=bimg),
        obj("BrushMask", full, [image(a=0, ray=False)], oid=bmsk),
    ], oid=cid)


def hand_canvas(word):
    """The hand's copy of a layer canvas: a picture that loads the saved layer."""
    return obj(word, rect((0, 0), (SALON_W, SALON_H)), None, [
        obj("Picture", rect(full=True), [image(ray=False), {"type": "Texture2DSL", "fields": {
            "autoLoad": False}}])])


def salon_finger(finger, closeup):
    """A finger of the salon: the close-up (with brushes, magnets and draggable decorations) or
    the hand's copy. Shapes s: "zhijia"/s/"diyou", "yanse"/s/"yanse", "liangfen"/s/"liangfen",
    the stripes "liangfen"/(4 + s + 4p) with their turning "tGO", "huawen"/s/"huawen"."""
    ids = Ids()
    size = rect((0, 0), (SALON_W, SALON_H))

    def layer(word, s, brushes, auto=False):
        if closeup:
            return salon_canvas(ids, word, s, finger, brushes, auto)
        return hand_canvas(word)

    zhijia = obj("zhijia", size, None, [
        obj(str(s), size, [image(SHAPES[s], ray=False)],
            [layer("diyou", s, ["nail_art/salon_diyou"], True)], active=False) for s in range(4)])
    yanse = obj("yanse", size, None, [
        obj(str(s), size, None, [layer("yanse", s, [f"nail_art/salon_yanse_{i}" for i in range(12)])],
            active=False) for s in range(4)])
    glitter_ids = [ids() for _ in range(12)]
    glitter = []
    for s in range(4):
        glitter.append(obj(str(s), size, None,
                           [layer("liangfen", s, [f"nail_art/salon_liangfen_{i}" for i in range(6)])],
                           active=False, oid=glitter_ids[s]))
    for j in range(4, 12):
        s = j % 4
        glitter.append(obj(str(j), size, [
            image(a=0.02, ray=False, sprite=f"nail_art/salon_shape_{s}"), {"type": "Mask"}], [
            obj("tGO", rect((0, 0), (SALON_W, SALON_H)), None, [
                obj(str(c), rect((0, 0), (SALON_W * 2, SALON_H * 2)),
                    [image(ray=False, sprite=f"nail_art/salon_stripe_{c}")], active=False)
                for c in range(6)])], active=False, oid=glitter_ids[j]))
    huawen = obj("huawen", size, None, [
        obj(str(s), size, None, [layer("huawen", s, [f"nail_art/salon_huawen_{i}" for i in range(12)])],
            active=False) for s in range(4)])
    up, down = ids(), ids()
    decos = [obj(str(d), rect((0, 0), (40, 40)),
                 [image(DECOS[d], ray=closeup)] +
                 ([{"type": "Zhuangshi", "fields": {"up": {"id": up}, "down": {"id": down}}}]
                  if closeup else []), active=False) for d in range(12)]
    decos += [obj("up", rect((-45, 75), (4, 4)), oid=up), obj("down", rect((45, -75), (4, 4)), oid=down)]
    children = [zhijia, yanse, obj("liangfen", size, None, glitter), huawen,
                obj("zhuangshi", size, None, decos)]
    if closeup:
        children.append(obj("citie", rect((-300, 0), (200, 200)), None, [
            obj("0", rect((0, 0), (90, 90)), [image((200, 60, 60), ray=False)], active=False),
            obj("1", rect((0, 0), (90, 90)), [image((60, 60, 200), ray=False)], active=False),
            obj("2", rect((0, 0), (150, 150)), [image((255, 255, 255), 0.3, False)], active=False),
            obj("xuanzhuan", rect((0, 0), (180, 180)), [image(a=0.01), {"type": "CitieRound", "fields": {
                "s": [{"id": glitter_ids[j]} for j in range(4, 8)],
                "zhi": [{"id": glitter_ids[j]} for j in range(8, 12)]}}], active=False)]))
    pos = SALON_FINGER_POS if closeup else (0, 0)
    return {"objects": [obj(finger, rect(pos, (SALON_W, SALON_H)), None, children, active=not closeup)]}


def tab_strip():
    tabs = ["xingzhuang", "diyou", "yanse", "liangfen", "citie", "huawen", "zhuangshi"]
    strip = "Canvas/Class1View/Table/btns"
    return obj("Class1View", rect(full=True), shown(), [
        obj("Table", rect((0, 440), (1920, 130)), [{"type": "ScrollRectTable", "fields": {
            "content": {"path": strip}, "itemWidth": 240, "canDragMove": False,
            "items": [{"path": f"{strip}/{t}", "component": "ScrollRectTableItem"} for t in tabs]}}], [
            obj("btns", rect((0, 0), (240, 130)), [{"type": "Class1AllBtn"}], [
                obj(t, rect((240 * i, 0), (200, 110)), [
                    image((255, 170, 200)), {"type": "Button"}, {"type": "Index", "fields": {"index": i}},
                    {"type": "ScrollRectTableItem", "fields": {"horizontal": False, "vertical": False}}])
                for i, t in enumerate(tabs)])])])


def option_panels():
    panels = [("指甲形状", [SHAPES[i] for i in range(4)]), ("颜色", PALETTE), ("亮粉", GLITTERS),
              ("指甲磁铁", [(200, 60, 60), (60, 60, 200)]), ("花纹", PALETTE), ("指甲装饰", DECOS)]
    out = []
    for name, colours in panels:
        here = f"Canvas/Class2View/{name}"
        n = len(colours)
        out.append(obj(name, rect((0, -420), (1700, 140)), [
            {"type": "Class2AllBtn", "fields": {"btns": [{"path": f"{here}/{k}"} for k in range(n)]}}]
            + shown(), [
            obj(str(k), rect((-660 + 120 * k, 0), (100, 100)), [
                image(colours[k]), {"type": "Button"}, {"type": "Index", "fields": {"index": k}}])
            for k in range(n)]))
    return obj("Class2View", rect(full=True), None, out)


def salon_scene():
    fingers = [{"name": f, "template": f"nail_art/salon_hand_{f}",
                "transform": rect(HAND_POS[k], (SALON_W, SALON_H), scale=HAND_SCALE)}
               for k, f in enumerate(FINGERS)]
    hand = obj("shouzhang", rect(full=True), None, [
        obj("bg", rect((0, -60), (1300, 700)), [image((250, 215, 190), ray=False)]),
        obj("SceneObject", rect(full=True), None, [obj("shouzhi", rect(full=True), None, fingers)]),
        obj("zhijiaBtn", rect(full=True), None, [
            obj(str(k), rect(HAND_POS[k], (130, 200)), [
                image(a=0.01), {"type": "Button"}, {"type": "ScaleController", "fields": {
                    "normalPos": [*HAND_POS[k], 0], "zoomPos": [*HAND_POS[k], 0],
                    "zoomScale": [1.3, 1.3, 1]}},
                {"type": "ZhijiaClick", "fields": {"shouzhiName": f}}])
            for k, f in enumerate(FINGERS)])])
    closeups = obj("shouzhi", rect(full=True), None,
                   [{"name": f, "template": f"nail_art/salon_{f}", "active": False} for f in FINGERS],
                   active=False)
    remover = obj("xiejiashui", rect(full=True), None, [
        obj("target", rect(SALON_FINGER_POS, (200, 260)), [{"type": "XieJiaShui"}]),
        obj("yanwuzhedang", rect(SALON_FINGER_POS, (360, 420)), [{"type": "YanWuZheDang_Animi", "fields": {
            "image1": {"path": "Canvas/xiejiashui/yanwuzhedang/1"},
            "image2": {"path": "Canvas/xiejiashui/yanwuzhedang/2"}}}], [
            obj(str(i), rect(full=True), [image((235, 235, 245), ray=False),
                                          {"type": "CanvasGroup", "fields": {"alpha": 0}}])
            for i in (1, 2)]),
        obj("bottle", rect((-700, -120), (90, 160)), [
            image((200, 90, 160)), {"type": "DragItem", "fields": {"AutoPlay": True}},
            {"type": "ItemActionTrigger", "fields": {
                "targetTrans": [{"path": "Canvas/xiejiashui/target"}], "distance": 90,
                "isShowGuide": False}}]),
    ], active=False)
    buttons = obj("Btn", rect(full=True), None, [
        obj("ok", rect((760, -220), (160, 100)), [image((90, 200, 90)), {"type": "Button"}] + shown()),
        # Below the settings corner.
        obj("next", rect((800, 300), (160, 100)), [image((90, 160, 230)), {"type": "Button"}] + shown()),
    ])
    clock = obj("shizhong", rect((560, 200), (200, 200)), [image((255, 255, 255))] + shown() + [
        {"type": "ClockCtrl2", "fields": {
            "rotate1": {"path": "Canvas/shizhong/rotate1"}, "rotate2": {"path": "Canvas/shizhong/rotate2"},
            "shakeTran": {"path": "Canvas/shizhong"}}}], [
        obj("rotate1", rect((0, 0), (10, 10)), None,
            [obj("hand", rect((0, 40), (8, 80)), [image((40, 40, 40), ray=False)])]),
        obj("rotate2", rect((0, 0), (10, 10)), None,
            [obj("hand", rect((0, 25), (12, 50)), [image((200, 40, 40), ray=False)])])])
    prompt = obj("shouzhangtishitu", rect((0, 0), (1200, 720)), [image((255, 250, 240))] + shown() + [
        {"type": "ShouZhangTiShi", "fields": {
            "duihao": {"path": "Canvas/shouzhangtishitu/shouzhang/duihao"},
            "apply": {"path": "Canvas/shouzhangtishitu/apply"},
            "cancel": {"path": "Canvas/shouzhangtishitu/cancel"}}}], [
        obj("shouzhang", rect((0, 60), (1100, 420)), [image((250, 215, 190), ray=False)], [
            obj("duihao", rect(full=True), None, [
                obj(str(k), rect((-400 + 200 * k, 0), (120, 120)), [image((235, 235, 235)), {"type": "Button"}],
                    [obj("mark", rect((0, 0), (80, 80)), [image((40, 200, 80), ray=False)], active=False)])
                for k in range(5)])]),
        obj("apply", rect((200, -260), (220, 100)), [image((80, 200, 120)), {"type": "Button"}] + shown()),
        obj("cancel", rect((-200, -260), (220, 100)), [image((220, 100, 100)), {"type": "Button"}] + shown()),
    ])
    salon = {"type": "MeiJia", "fields": {k: {"path": "Canvas/" + v} for k, v in {
        "blackView": "blackView", "Btn": "Btn", "shouzhang": "shouzhang", "shouzhi": "shouzhi",
        "shouzhangtishitu": "shouzhangtishitu", "mask": "mask", "Class1View": "Class1View",
        "Class2View": "Class2View", "shizhong": "shizhong", "xiejiashui": "xiejiashui"}.items()}}
    return {"objects": [
        # One world unit a screen pixel: the dragged brushes and bottle follow the finger in world
        # space, over canvases laid out in pixels.
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"fields": {"localPosition": [960, 540, -10]}},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 540}}]},
        obj("Canvas", {"type": "RectTransform"}, [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}], [
            obj("bg", rect(full=True), [image((255, 235, 240), ray=False)]),
            hand, closeups, remover, option_panels(), tab_strip(),
            # The mask dims what is behind the copy prompt; "ok" and "next" stay above it.
            obj("mask", rect(full=True), [image((0, 0, 0), 0.5), {"type": "CanvasGroup", "fields": {
                "alpha": 0, "blocksRaycasts": False}}, {"type": "Mask_Animi"}]),
            buttons, clock, prompt,
            obj("blackView", rect(full=True), [{"type": "BlackViewTransition"}]),
            PARTICLES,
            # The salon's effects spawn where its controller stands: the middle of the screen.
            obj("MeiJia", rect((0, 0), (10, 10)), [salon, {"type": "SceneChangeCtrl"}])]),
        MUSIC, CORNER,
    ]}


def write(path, doc, compact=False):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
        if compact:
            json.dump(doc, f, ensure_ascii=False, separators=(",", ":"))
        else:
            json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    png("nail_art/nail", NAIL_W + 8, NAIL_H + 8, (250, 225, 215, 255))
    for c, rgb in POLISH.items():
        png(f"nail_art/polish_{c}", NAIL_W, NAIL_H, rgb + (255,))
    for g, rgb in GLITTER.items():
        png(f"nail_art/glitter_{g}", NAIL_W, NAIL_H, rgb + (200,))
    write("resources/shouzhi.json", template())
    write("scenes/Lv3.json", scene())
    write("resources/nail_art/ParticleManager.json", particle_template())
    salon_pictures()
    for f in FINGERS:
        write(f"resources/nail_art/salon_{f}.json", salon_finger(f, True), compact=True)
        write(f"resources/nail_art/salon_hand_{f}.json", salon_finger(f, False), compact=True)
    write("scenes/化妆店.json", salon_scene())


if __name__ == "__main__":
    main()
