#!/usr/bin/env python3
"""Writes the nail art data: the makeover level assets/scenes/Lv3.json with its finger close-ups
assets/resources/shouzhi.json, the nail salon assets/scenes/化妆店.json with its finger templates
under assets/resources/nail_art/, the games' shared effect table, and the SVG sources of the
pictures under assets/art/nail_art/ (render them with `python3 scripts/render_art.py nail_art`).
Run from the repository root after changing the layout; the output is committed."""
import json
import os

import nail_art_pictures as art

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


def pic(path, ray=True):
    """An image showing the drawn picture nail_art/<path> in its own colours."""
    return image(ray=ray, sprite=f"nail_art/{path}")


def tile_button(name, pos, icon, icon_size, extra):
    """An option button: the shared tile with the option's own picture on it."""
    return obj(name, rect(pos, (100, 100)), [pic("tile"), {"type": "Button"}] + extra,
               [obj("icon", rect((0, 0), icon_size), [pic(icon, ray=False)])])


def label(en, zh, size=(200, 60), pos=(0, 0), font=36):
    """A dark text on a light button, in the player's language."""
    return obj("Label", rect(pos, size), [
        {"type": "MyLocalizationTextItem", "fields": {"englishValue": en, "chineseValue": zh}},
        {"type": "Text", "fields": {"text": zh, "fontSize": font, "alignment": 4, "raycastTarget": False,
                                    "color": [0x3a / 255, 0x2a / 255, 0x20 / 255, 1]}}])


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


def button(name, pos, size=(160, 90), picture=None, extra=None, children=None,
           hide=True, active=True):
    return obj(name, rect(pos, size), [pic(picture), {"type": "Button"}] + shown(hide) + (extra or []),
               children, active)


# ---- the finger close-ups -------------------------------------------------------------------

def layer(name, finger, shape, painter, draw, twin):
    model = f"nail_art/lv3_nail_{shape}"
    suffix = "_show" if twin else ""
    return obj(name, rect((0, 0), (NAIL_W, NAIL_H)), [
        image(ray=False),
        {"type": painter, "fields": {"drawObj": {"resource": draw},
                                     "modelTex": {"resource": model}}},
        # Close-up and twin share the picture names, so a confirmed finger shows on the hand.
        {"type": "Texture2DSL", "fields": {"picName": f"lv3_{finger}_{shape}_{name}",
                                           "autoLoad": False}},
    ]) if not twin else obj(name, rect((0, 0), (NAIL_W, NAIL_H)), [
        image(ray=False),
        {"type": painter, "fields": {"drawObj": {"resource": draw},
                                     "modelTex": {"resource": model}}},
        {"type": "Texture2DSL", "fields": {"picName": f"lv3_{finger}_{shape}_{name}",
                                           "autoLoad": False}},
    ])


def finger_tree(finger, root_path, pos, twin):
    """A close-up (twin False) or its hand twin: shapes, stickers, gems and patterns."""
    name = finger + ("_show" if twin else "")
    shapes = [obj(str(s), rect((0, 0), (NAIL_W, NAIL_H)), [pic(f"lv3_shape_{s}", ray=False)],
                  [layer("tuse", finger, s, "Tuse", f"nail_art/lv3_polish_{s}_hong", twin),
                   layer("tuse2", finger, s, "Tuse2", f"nail_art/lv3_glitter_{s}_jin", twin)],
                  active=(s == 1)) for s in range(1, 7)]

    def choices(holder, names):
        return obj(holder, rect((0, 0), (NAIL_W, NAIL_H)), None,
                   [obj(n, rect((0, 10), (30, 30)), [pic(f"lv3_{n}", ray=False), {"type": "CanvasGroup"}],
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
        choices("tiezhi", STICKERS),
        choices("baoshi", GEMS),
        choices("huawen", PATTERNS),
    ])


def template():
    # The level copies the template keeping its world position: the root stands where the middle
    # of the screen is, so the close-ups open in the middle.
    return {"objects": [obj("shouzhi", rect((960, 540), (1920, 1080)), None,
                            [finger_tree(f, "shouzhi", (0, 0), False) for f in FINGERS])]}


# ---- the level scene ------------------------------------------------------------------------

def plot(name, lines):
    # Each line is dark text on its own light box, shown and hidden with it.
    texts = [obj(f"text{i}", rect((0, -300), (1300, 200)), shown(), [
        obj("box", rect(full=True), [pic("lv3_dialogue", ray=False)]),
        obj("Label", rect((0, 0), (1200, 160)),
            [{"type": "Text", "fields": {"text": t, "fontSize": 48, "alignment": 4, "raycastTarget": False,
                                         "color": [0x3a / 255, 0x2a / 255, 0x20 / 255, 1]}}])])
        for i, t in enumerate(lines)]
    return obj(name, rect(full=True), [{"type": "CanvasGroup"}, {"type": "PlotDialogueDisplayCreater", "fields": {
        "texts": [{"path": f"Canvas/Lv3Root/{name}/text{i}"} for i in range(len(lines))],
        "nextBtn": {"path": f"Canvas/Lv3Root/{name}/nextBtn"}}}],
        texts + [obj("nextBtn", rect(full=True), [image(a=0), {"type": "Button"}] + shown())])


TAB_LABELS = {"xingzhuang": ("Shape", "形状", "shape"), "zhijiayou": ("Polish", "甲油", "colour"),
              "fense": ("Glitter", "亮粉", "glitter"), "tiezhi": ("Sticker", "贴纸", "sticker"),
              "baoshi": ("Gem", "宝石", "deco"), "huawen": ("Pattern", "花纹", "pattern"),
              "wenshen": ("Tattoo", "纹身", "tattoo"), "jiezhi": ("Ring", "戒指", "ring")}


def hand_button_strip(tabs):
    return [button(t, (-330 + 130 * i, 0), (120, 80), f"lv3_tab_{t}", [
        {"type": "UIClick", "fields": {"UIGO": {"path": f"Canvas/Lv3Root/meijiachangjing/UI/副UI/{PANEL[t]}"},
                                       "secondUI": {"path": "Canvas/Lv3Root/meijiachangjing/UI/副UI"}}}],
                   children=[label(*TAB_LABELS[t][:2], size=(116, 30), pos=(0, -20), font=22)],
                   hide=False) for i, t in enumerate(tabs)]


PANEL = {"xingzhuang": "指甲形状", "zhijiayou": "指甲颜色", "fense": "粉色", "tiezhi": "贴纸",
         "baoshi": "宝石", "huawen": "花纹", "wenshen": "纹身", "jiezhi": "戒指"}


def option_panel(name, buttons, comp, icon, icon_size, active=False):
    return obj(name, rect((0, -420), (1400, 120)), None,
               [obj("Viewport", rect(full=True), None,
                    [obj("Content", rect((0, 0), (1200, 100)), None,
                         [tile_button(b, (-380 + 150 * i, 0), icon(b), icon_size,
                                      [{"type": comp}] + shown(False)) for i, b in enumerate(buttons)])])], active)


def polish_panels():
    # One polish panel per nail shape, each a list of the polish buttons.
    return obj("指甲颜色", rect((0, -420), (1400, 120)), None, [
        obj(str(s), rect(full=True), None,
            [obj("Viewport", rect(full=True), None,
                 [obj("Content", rect((0, 0), (1200, 100)), None,
                      [tile_button(c, (-380 + 150 * i, 0), f"lv3_polish_{s}_{c}", NAIL_ICON,
                                   [{"type": "ZhijiayanseClick"}] + shown(False)) for i, c in enumerate(POLISH)])])],
            active=False)
        for s in range(1, 7)], active=False)


LV3_HAND = (1000, 800)
NAIL_ICON = (52, 78)  # a nail picture shown on an option tile
LV3_FINGER_POS = [(-240 + 120 * i, 120) for i in range(5)]
# The hints that the level's drag items call for.
GUIDE = {"name": "Guide", "template": "Guide/Guide"}


def scene():
    stage = "Canvas/Lv3Root/meijiachangjing"
    hand_twins = [finger_tree(f, f"{stage}/shou", LV3_FINGER_POS[i], True)
                  for i, f in enumerate(FINGERS)]
    # The hand shows and hides without an animation: a display shown at once keeps the pose and
    # the touch lock its last animated hide left, and a scaled-out hand would come back a tenth of
    # its size with its finger buttons dead.
    shou = obj("shou", rect((0, 0), LV3_HAND), [pic("lv3_hand", ray=False), {"type": "CanvasGroup"},
                                                {"type": "ViewItemDisplay", "fields": {
                                                    "HideAtStart": True, "displayAnimType": 8}}],
               hand_twins + [
        obj("zhijia", rect(full=True), [{"type": "CanvasGroup"}],
            [obj(str(i), rect(LV3_FINGER_POS[i], (100, 140)),
                 [image(a=0), {"type": "Button"}]) for i in range(5)]),
        obj("wenshen", rect((0, -150), (200, 200)), None,
            [obj(n, rect((0, 0), (150, 150)), [pic(f"lv3_{n}", ray=False)], active=False) for n in TATTOOS]),
        obj("jiezhi", rect((120, 40), (80, 40)), None,
            [obj(n, rect((0, 0), (60, 30)), [pic(f"lv3_{n}", ray=False)], active=False) for n in RINGS]),
        obj("xiaojiantou", rect((0, 300), (60, 60)), [pic("lv3_arrow", ray=False), {"type": "CanvasGroup"}]),
    ])
    yanse = obj("yanseBase", rect((0, 0), (10, 10)), None, [
        obj(str(s), rect((0, 0), (10, 10)), None, [
            obj("pictures", rect(), None, [obj(c, rect(), [pic(f"lv3_polish_{s}_{c}", ray=False)])
                                         for c in POLISH]),
            obj("liangfen", rect(), None, [obj(g, rect(), [pic(f"lv3_glitter_{s}_{g}", ray=False)])
                                         for g in GLITTER]),
        ]) for s in range(1, 7)], active=False)
    ui = obj("UI", rect((0, 0), (1920, 1080)), shown(), [
        obj("主UI", rect((0, 380), (1000, 120)), None, [
            obj("0", rect(full=True), shown(False), hand_button_strip(TABS[:3])),
            obj("1", rect(full=True), shown(), hand_button_strip(TABS[3:])),
            obj("2", rect(full=True), shown(), hand_button_strip(["wenshen", "jiezhi"])),
        ]),
        obj("副UI", rect(full=True), None, [
            option_panel("指甲形状", [str(s) for s in range(1, 7)], "ZhijiaxingzhuangClick",
                         lambda b: f"lv3_shape_{b}", NAIL_ICON, True),
            polish_panels(),
            option_panel("粉色", list(GLITTER), "LiangfenClick", lambda b: f"lv3_glitter_1_{b}", NAIL_ICON),
            option_panel("贴纸", STICKERS, "TiezhiClick", lambda b: f"lv3_{b}", (70, 70)),
            option_panel("宝石", GEMS, "BaoshiClick", lambda b: f"lv3_{b}", (70, 70)),
            option_panel("花纹", PATTERNS, "HuawenClick", lambda b: f"lv3_{b}", (70, 70)),
            option_panel("纹身", TATTOOS, "WenshenClick", lambda b: f"lv3_{b}", (80, 80)),
            option_panel("戒指", RINGS, "JiezhiClick", lambda b: f"lv3_{b}", (80, 40)),
        ]),
        button("leftBtn", (-600, 380), (90, 90), "lv3_left", extra=[{"type": "leftBtnClick", "fields": {
            "UIMain0": {"path": f"{stage}/UI/主UI/0"}, "UIMain1": {"path": f"{stage}/UI/主UI/1"},
            "rightBtn": {"path": f"{stage}/UI/rightBtn"}}}], hide=False, active=False),
        button("rightBtn", (600, 380), (90, 90), "lv3_right", extra=[{"type": "RightBtnClick", "fields": {
            "UIMain0": {"path": f"{stage}/UI/主UI/0"}, "UIMain1": {"path": f"{stage}/UI/主UI/1"},
            "leftBtn": {"path": f"{stage}/UI/leftBtn"}}}], hide=False),
    ])
    brushes = obj("zhijiashua", rect((700, 0), (10, 10)), None, [
        obj(c, rect((0, 0), (60, 160)), [pic(f"lv3_brush_{c}"), {"type": "DragItem", "fields": {
            "AutoPlay": True, "playForever": True}}],
            [obj("tip", rect((0, 80), (10, 10)))], active=False) for c in POLISH])
    glitter = obj("liangfenshua", rect((700, -200), (10, 10)), None, [
        obj("liangfenshua", rect((0, 0), (60, 160)), [pic("lv3_brush_liangfen"), {"type": "DragItem", "fields": {
            "AutoPlay": True, "playForever": True}}, {"type": "UIJumpAnim"}, {"type": "LiangfenshuaJump"}],
            [obj("tip", rect((0, 80), (10, 10)))], active=False)])
    sld = obj("Slider", rect((-700, 0), (60, 400)), [
        {"type": "Slider", "fields": {"direction": 2, "handleRect": {"path": f"{stage}/Slider/Handle"}}},
        {"type": "SliderChange"}, pic("lv3_slider", ray=False)] + shown(), [
        obj("Handle", rect((0, 0), (80, 40)), [pic("lv3_slider_handle")]),
        obj("hand", rect((60, 0), (60, 60)), [pic("lv3_pointer", ray=False)], active=False)])
    prompt = obj("shouzhangtishitu", rect((0, 0), (900, 700)), [pic("lv3_prompt")] + shown(), [
        obj("shouzhang", rect((0, 60), (600, 400)), [pic("lv3_prompt_hand", ray=False)], [
            obj("duihao", rect(full=True), None,
                [obj(str(i), rect((-240 + 120 * i, 0), (90, 90)), [pic("lv3_tick_box"), {"type": "Button"}],
                     [obj("mark", rect((0, 0), (60, 60)), [pic("lv3_tick", ray=False)], active=False)])
                 for i in range(5)])]),
        button("apply", (150, -280), (200, 90), "lv3_apply"),
        button("cancel", (-150, -280), (200, 90), "lv3_cancel"),
    ])
    meijia = obj("meijiachangjing", rect(full=True), None, [
        obj("bg", rect(full=True), [pic("salon_bg", ray=False)]),
        yanse, shou, ui, brushes, glitter, sld, prompt])
    changjing = obj("changjing", rect(full=True), None, [
        obj("bj", rect(full=True), [pic("lv3_room", ray=False)],
            [obj("火", rect((0, -300), (200, 200)), [pic("lv3_fire", ray=False)])]),
        obj("ren", rect(full=True), None, [
            obj("selinna", rect((-600, -100), (200, 500)), [pic("lv3_selinna", ray=False)]),
            obj("youjinna", rect((600, -100), (200, 500)), [pic("lv3_youjinna", ray=False)]),
            obj("yuesefen", rect((0, -100), (200, 500)), [pic("lv3_yuesefen", ray=False)]),
            obj("selinnaTarget", rect((-250, -100), (10, 10))),
            obj("youjinnaTarget", rect((250, -100), (10, 10))),
        ]),
    ])
    okbtn = obj("OKBtn", rect(full=True), None,
                [button(f"ok{i}", (760, -420), (160, 100), "lv3_ok",
                        children=[obj("light", rect((0, 0), (180, 120)), [pic("lv3_glow", ray=False)])])
                 for i in range(5)] +
                # Below the coin counter and the settings corner at the top of the screen.
                [button("okComplete", (760, 280), (160, 100), "lv3_finish"),
                 button("okComplete2", (760, 280), (160, 100), "lv3_finish2"),
                 button("lastBtn", (-760, 280), (160, 100), "lv3_back")])
    mask = lambda n: obj(n, rect(full=True), [image((0, 0, 0), ray=False),
                                              {"type": "CanvasGroup", "fields": {"alpha": 0}}])
    # The story stage stands in front of the makeover stage's background while it is shown.
    root = obj("Lv3Root", rect(full=True), None, [
        meijia, changjing, okbtn,
        button("resetBtn", (-760, -420), (160, 100), "lv3_reset"),
        button("copyBtn", (-560, -420), (160, 100), "lv3_copy"),
        plot("plot0", ["今天要参加舞会啦！", "我们去做漂亮的指甲吧！"]),
        plot("plot1", ["指甲真漂亮！", "舞会开始啦！"]),
        obj("Victory", rect(full=True), [{"type": "CanvasGroup"}, {"type": "ViewDisplay"},
                                         {"type": "VictoryView", "fields": {
                                             "nextSceneName": "LevelMap",
                                             "nextBtn": {"path": "Canvas/Lv3Root/Victory/group_fade/next"}}}],
            [obj("group_fade", rect(full=True), None, [
                obj("bg", rect(full=True), [image((255, 255, 255), 0.8)]),
                obj("next", rect((0, -300), (240, 120)), [pic("lv3_victory_next"), {"type": "Button"}])])]),
        mask("mask2"), mask("mask"),
    ])
    return {"objects": [
        # One world unit a screen pixel: the dragged brushes follow the finger in world space, over
        # the nails their tips paint, laid out in pixels.
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"fields": {"localPosition": [960, 540, -10]}},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 540}}]},
        obj("Canvas", {"type": "RectTransform"}, [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}], [root, PARTICLES, GUIDE]),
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
SALON_HAND_AT, SALON_HAND = (0, -60), (1300, 700)  # the hand view's drawn hand
SALON_CLOSEUP_FINGER_AT, SALON_CLOSEUP_FINGER = (0, -100), (400, 880)  # the open finger, to the bottom edge
CLOSEUP_SCALE = 2           # the open close-up is drawn twice its canvas size
LAYER_BRUSHES = {"diyou": lambda s: [f"nail_art/salon_diyou_{s}"],
                 "yanse": lambda s: [f"nail_art/salon_yanse_{s}_{i}" for i in range(12)],
                 "liangfen": lambda s: [f"nail_art/salon_liangfen_{s}_{i}" for i in range(6)],
                 "huawen": lambda s: [f"nail_art/salon_huawen_{s}_{i}" for i in range(12)]}


class Ids:
    """Ids inside one template file."""
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def salon_canvas(ids, word, shape, finger, brushes, auto_complete):
    """A layer canvas (an ImageChange3) over shape `shape`: its picture, mask and at child index 2
    its brush, which paints while it is dragged over the canvas. Configured as the layers' set-up
    tool leaves them: the base coat starts from the bare shape with its one brush picture; the
    colour, glitter and pattern canvases start from their first brush picture."""
    cid, pic_id, msk, brush, bimg, bmsk = (ids() for _ in range(6))
    full = rect(full=True)
    first = f"nail_art/salon_shape_{shape}" if word == "diyou" else brushes[0]
    fields = {"width": SALON_W, "height": SALON_H, "drawRange": 70,
              "brushSpriteArray": [{"resource": b} for b in brushes],
              "displayDef": {"resource": first},
              "imageCanvas": {"id": pic_id}, "imageCanvasMask": {"id": msk},
              "brushImg": {"id": bimg}, "brushImgMask": {"id": bmsk}, "dragItem": {"id": brush}}
    if auto_complete:
        fields["isZiDongBuQuan"] = True
    saver = {"picName": f"{word}_{shape + 1}{finger}", "autoLoad": False}
    return obj(word, rect((0, 0), (SALON_W, SALON_H)), [
        image(a=0.01, ray=False), {"type": "BoxCollider2D", "fields": {"size": [SALON_W, SALON_H]}},
        {"type": "TriggerActivation"}, {"type": "ImageChange3", "fields": fields}], [
        obj("Picture", full, [image(ray=False, sprite=first),
                              {"type": "Texture2DSL", "fields": saver}], oid=pic_id),
        obj("Mask", full, [image(a=0, ray=False)], oid=msk),
        obj("shua", rect(BRUSH_HOME, (60, 160)), [
            pic(f"salon_brush_{word}"), {"type": "DragItem", "fields": {"playForever": True}},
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

    def layer(word, s, auto=False):
        if closeup:
            return salon_canvas(ids, word, s, finger, LAYER_BRUSHES[word](s), auto)
        return hand_canvas(word)

    zhijia = obj("zhijia", size, None, [
        obj(str(s), size, [pic(f"salon_shape_{s}", ray=False)],
            [layer("diyou", s, True)], active=False) for s in range(4)])
    yanse = obj("yanse", size, None, [
        obj(str(s), size, None, [layer("yanse", s)], active=False) for s in range(4)])
    glitter_ids = [ids() for _ in range(12)]
    glitter = []
    for s in range(4):
        glitter.append(obj(str(s), size, None, [layer("liangfen", s)],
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
        obj(str(s), size, None, [layer("huawen", s)], active=False) for s in range(4)])
    up, down = ids(), ids()
    decos = [obj(str(d), rect((0, 0), (40, 40)),
                 [pic(f"salon_deco_{d}", ray=closeup)] +
                 ([{"type": "Zhuangshi", "fields": {"up": {"id": up}, "down": {"id": down}}}]
                  if closeup else []), active=False) for d in range(12)]
    decos += [obj("up", rect((-45, 75), (4, 4)), oid=up), obj("down", rect((45, -75), (4, 4)), oid=down)]
    children = [zhijia, yanse, obj("liangfen", size, None, glitter), huawen,
                obj("zhuangshi", size, None, decos)]
    if closeup:
        children.append(obj("citie", rect((-300, 0), (200, 200)), None, [
            obj("0", rect((0, 0), (90, 90)), [pic("salon_magnet_0", ray=False)], active=False),
            obj("1", rect((0, 0), (90, 90)), [pic("salon_magnet_1", ray=False)], active=False),
            obj("2", rect((0, 0), (150, 150)), [pic("salon_magnet_glow", ray=False)], active=False),
            # The turning control: a ring of arrows round the magnet, turned while held.
            obj("xuanzhuan", rect((0, 0), (180, 180)), [pic("salon_turn"), {"type": "CitieRound", "fields": {
                "s": [{"id": glitter_ids[j]} for j in range(4, 8)],
                "zhi": [{"id": glitter_ids[j]} for j in range(8, 12)]}}], active=False)]))
    pos = SALON_FINGER_POS if closeup else (0, 0)
    scale = CLOSEUP_SCALE if closeup else None
    return {"objects": [obj(finger, rect(pos, (SALON_W, SALON_H), scale=scale), None, children,
                            active=not closeup)]}


def tab_strip():
    tabs = ["xingzhuang", "diyou", "yanse", "liangfen", "citie", "huawen", "zhuangshi"]
    strip = "Canvas/Class1View/Table/btns"
    # The strip shows one page, the tab of the layer at hand, in a window at the top middle; the
    # strip pages on as each layer is done.
    return obj("Class1View", rect(full=True), shown(), [
        obj("Table", rect((0, 440), (240, 130)), [
            pic("salon_tab_window", ray=False), {"type": "Mask", "fields": {"showMaskGraphic": True}},
            {"type": "ScrollRectTable", "fields": {
                "content": {"path": strip}, "itemWidth": 240, "canDragMove": False,
                "items": [{"path": f"{strip}/{t}", "component": "ScrollRectTableItem"} for t in tabs]}}], [
            obj("btns", rect((0, 0), (240, 130)), [{"type": "Class1AllBtn"}], [
                obj(t, rect((240 * i, 0), (200, 110)), [
                    pic(f"salon_tab_{t}"), {"type": "Button"}, {"type": "Index", "fields": {"index": i}},
                    {"type": "ScrollRectTableItem", "fields": {"horizontal": False, "vertical": False}}],
                    [label(*SALON_TABS[t], size=(124, 60), pos=(36, 0), font=30)])
                for i, t in enumerate(tabs)])])])


SALON_TABS = {"xingzhuang": ("Shape", "形状"), "diyou": ("Base", "底油"), "yanse": ("Colour", "颜色"),
              "liangfen": ("Glitter", "亮粉"), "citie": ("Magnet", "磁铁"), "huawen": ("Pattern", "花纹"),
              "zhuangshi": ("Gems", "装饰")}
SEQUINS = 6


def option_row(here, name, icons, icon_size, component, pos=(0, -420), children=None, size=(1700, 140),
               start=-660, hide=True):
    n = len(icons)
    return obj(name, rect(pos, size), [
        {"type": component, "fields": {"btns": [{"path": f"{here}/{k}"} for k in range(n)]}}]
        + shown(hide), [
        tile_button(str(k), (start + 120 * k, 0), icons[k], icon_size, [{"type": "Index", "fields": {"index": k}}])
        for k in range(n)] + (children or []))


def option_panels():
    nail = (52, 78)
    panels = [("指甲形状", [f"salon_shape_{i}" for i in range(4)], nail),
              ("颜色", [f"salon_yanse_0_{i}" for i in range(12)], nail),
              ("亮粉", [f"salon_liangfen_0_{i}" for i in range(6)], nail),
              ("指甲磁铁", ["salon_magnet_0", "salon_magnet_1"], (80, 80)),
              ("花纹", [f"salon_huawen_0_{i}" for i in range(12)], nail),
              ("指甲装饰", [f"salon_deco_{d}" for d in range(12)], (70, 70))]
    out = []
    for name, icons, icon_size in panels:
        here = f"Canvas/Class2View/{name}"
        extra = None
        if name == "亮粉":
            # A row of sequins above the glitter: tapping one only moves the highlight.
            extra = [option_row(f"{here}/liangpian", "liangpian",
                                [f"salon_liangpian_{k}" for k in range(SEQUINS)], (80, 80), "Class2AllBtn2",
                                pos=(0, 130), size=(760, 120), start=-300, hide=False)]
        out.append(option_row(here, name, icons, icon_size, "Class2AllBtn", children=extra))
    return obj("Class2View", rect(full=True), None, out)


def salon_scene():
    fingers = [{"name": f, "template": f"nail_art/salon_hand_{f}",
                "transform": rect(HAND_POS[k], (SALON_W, SALON_H), scale=HAND_SCALE)}
               for k, f in enumerate(FINGERS)]
    hand = obj("shouzhang", rect(full=True), None, [
        obj("bg", rect(SALON_HAND_AT, SALON_HAND), [pic("salon_hand", ray=False)]),
        obj("SceneObject", rect(full=True), None, [obj("shouzhi", rect(full=True), None, fingers)]),
        obj("zhijiaBtn", rect(full=True), None, [
            obj(str(k), rect(HAND_POS[k], (130, 200)), [
                image(a=0.01), {"type": "Button"}, {"type": "ScaleController", "fields": {
                    "normalPos": [*HAND_POS[k], 0], "zoomPos": [*HAND_POS[k], 0],
                    "zoomScale": [1.3, 1.3, 1]}},
                {"type": "ZhijiaClick", "fields": {"shouzhiName": f}}])
            for k, f in enumerate(FINGERS)])])
    # The open finger is drawn behind its close-up nail.
    closeups = obj("shouzhi", rect(full=True), None,
                   [obj("zhi", rect(SALON_CLOSEUP_FINGER_AT, SALON_CLOSEUP_FINGER), [pic("salon_finger", ray=False)])] +
                   [{"name": f, "template": f"nail_art/salon_{f}", "active": False} for f in FINGERS],
                   active=False)
    remover = obj("xiejiashui", rect(full=True), None, [
        obj("target", rect(SALON_FINGER_POS, (200, 260)), [{"type": "XieJiaShui"}]),
        obj("yanwuzhedang", rect(SALON_FINGER_POS, (360, 420)), [{"type": "YanWuZheDang_Animi", "fields": {
            "image1": {"path": "Canvas/xiejiashui/yanwuzhedang/1"},
            "image2": {"path": "Canvas/xiejiashui/yanwuzhedang/2"}}}], [
            obj(str(i), rect(full=True), [pic(f"salon_smoke_{i}", ray=False),
                                          {"type": "CanvasGroup", "fields": {"alpha": 0}}])
            for i in (1, 2)]),
        obj("bottle", rect((-700, -120), (90, 160)), [
            pic("salon_remover"), {"type": "DragItem", "fields": {"AutoPlay": True}},
            {"type": "ItemActionTrigger", "fields": {
                "targetTrans": [{"path": "Canvas/xiejiashui/target"}], "distance": 90,
                "isShowGuide": False}}]),
    ], active=False)
    buttons = obj("Btn", rect(full=True), None, [
        obj("ok", rect((760, -220), (160, 100)), [pic("salon_ok"), {"type": "Button"}] + shown()),
        # Below the settings corner.
        obj("next", rect((800, 300), (160, 100)), [pic("salon_next"), {"type": "Button"}] + shown()),
    ])
    clock = obj("shizhong", rect((560, 200), (200, 200)), [pic("salon_clock", ray=False)] + shown() + [
        {"type": "ClockCtrl2", "fields": {
            "rotate1": {"path": "Canvas/shizhong/rotate1"}, "rotate2": {"path": "Canvas/shizhong/rotate2"},
            "shakeTran": {"path": "Canvas/shizhong"}}}], [
        obj("rotate1", rect((0, 0), (10, 10)), None,
            [obj("hand", rect((0, 40), (8, 80)), [image((40, 40, 40), ray=False)])]),
        obj("rotate2", rect((0, 0), (10, 10)), None,
            [obj("hand", rect((0, 25), (12, 50)), [image((200, 40, 40), ray=False)])])])
    prompt = obj("shouzhangtishitu", rect((0, 0), (1200, 720)), [pic("salon_prompt")] + shown() + [
        {"type": "ShouZhangTiShi", "fields": {
            "duihao": {"path": "Canvas/shouzhangtishitu/shouzhang/duihao"},
            "apply": {"path": "Canvas/shouzhangtishitu/apply"},
            "cancel": {"path": "Canvas/shouzhangtishitu/cancel"}}}], [
        obj("shouzhang", rect((0, 60), (1100, 420)), [pic("salon_prompt_hand", ray=False)], [
            obj("duihao", rect(full=True), None, [
                obj(str(k), rect((-400 + 200 * k, 0), (120, 120)), [pic("salon_tick_box"), {"type": "Button"}],
                    [obj("mark", rect((0, 0), (80, 80)), [pic("salon_tick", ray=False)], active=False)])
                for k in range(5)])]),
        obj("apply", rect((200, -260), (220, 100)), [pic("salon_apply"), {"type": "Button"}] + shown()),
        obj("cancel", rect((-200, -260), (220, 100)), [pic("salon_cancel"), {"type": "Button"}] + shown()),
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
            obj("bg", rect(full=True), [pic("salon_bg", ray=False)]),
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


def pictures():
    """The SVG sources of every picture the two scenes show."""
    w = art.write
    art.write_all(PALETTE, GLITTERS, DECOS, POLISH, GLITTER)
    # Salon: the room, the hand view's hand, the open finger, the prompt and the tools.
    w("nail_art/salon_bg", 1920, 1080, art.salon_room())
    hx = [SALON_HAND[0] / 2 + x for x, _ in HAND_POS]
    w("nail_art/salon_hand", *SALON_HAND, art.hand(*SALON_HAND, hx, SALON_HAND[1] / 2 + SALON_HAND_AT[1],
                                                   SALON_W * HAND_SCALE, SALON_H * HAND_SCALE, 440))
    fw, fh = SALON_CLOSEUP_FINGER
    nail_y = fh / 2 - (SALON_FINGER_POS[1] - SALON_CLOSEUP_FINGER_AT[1])
    w("nail_art/salon_finger", fw, fh, art.finger(fw, fh, fw / 2, nail_y, SALON_W * CLOSEUP_SCALE,
                                                  SALON_H * CLOSEUP_SCALE))
    w("nail_art/salon_prompt", 1200, 720, art.panel(1200, 720))
    w("nail_art/salon_prompt_hand", 1100, 420, art.hand(1100, 420, [150 + 200 * k for k in range(5)], 150, 80, 110,
                                                        290))
    w("nail_art/salon_tick_box", 120, 120, art.tick_box(120, 120))
    w("nail_art/salon_tick", 80, 80, art.tick(80, 80))
    w("nail_art/salon_ok", 160, 100, art.button(160, 100, "#5cc97a", "check"))
    w("nail_art/salon_next", 160, 100, art.button(160, 100, "#5aa0e6", "right"))
    w("nail_art/salon_apply", 220, 100, art.button(220, 100, "#5cc97a", "check"))
    w("nail_art/salon_cancel", 220, 100, art.button(220, 100, "#e8645a", "cross"))
    w("nail_art/salon_clock", 200, 200, art.clock())
    w("nail_art/salon_remover", 90, 160, art.remover())
    for i in (1, 2):
        w(f"nail_art/salon_smoke_{i}", 360, 420, art.smoke(360, 420, i))
    # The magnets and their ring are drawn at the close-up's size.
    w("nail_art/salon_magnet_0", 180, 180, art.magnet((232, 100, 90)))
    w("nail_art/salon_magnet_1", 180, 180, art.magnet((74, 111, 216)))
    w("nail_art/salon_magnet_glow", 300, 300, art.glow())
    w("nail_art/salon_turn", 360, 360, art.turn_ring())
    for k in range(SEQUINS):
        w(f"nail_art/salon_liangpian_{k}", 80, 80, art.sequins(GLITTERS[k]))
    for word, rgb in {"diyou": (255, 188, 211), "yanse": (230, 40, 60), "liangfen": (240, 200, 60),
                      "huawen": (220, 80, 190)}.items():
        w(f"nail_art/salon_brush_{word}", 120, 320, art.brush(120, 320, rgb))
    w("nail_art/salon_tab_window", 240, 130, art.panel(240, 130, "#fff6f0"))
    icons = {"xingzhuang": "shape", "diyou": "base", "yanse": "colour", "liangfen": "glitter",
             "citie": "magnet", "huawen": "pattern", "zhuangshi": "deco"}
    for t, icon in icons.items():
        w(f"nail_art/salon_tab_{t}", 200, 110, art.tab(200, 110, art.TAB_ICONS[icon](), 70))
    # Lv3: the story room and its people, the hand, the prompt, the tools and buttons.
    w("nail_art/lv3_room", 1920, 1080, art.story_room())
    w("nail_art/lv3_fire", 200, 200, art.fire())
    for n, dress, hair in (("selinna", "#c8649a", "#5a3a28"), ("youjinna", "#6f9ad0", "#e8b84a"),
                           ("yuesefen", "#8cbf6a", "#5a3a28")):
        w(f"nail_art/lv3_{n}", 200, 500, art.girl(dress, hair))
    w("nail_art/lv3_dialogue", 1300, 200, art.dialogue_box())
    lw, lh = LV3_HAND
    w("nail_art/lv3_hand", lw, lh, art.hand(lw, lh, [lw / 2 + x for x, _ in LV3_FINGER_POS],
                                            lh / 2 - LV3_FINGER_POS[0][1], NAIL_W, NAIL_H, 420))
    w("nail_art/lv3_prompt", 900, 700, art.panel(900, 700))
    w("nail_art/lv3_prompt_hand", 600, 400, art.hand(600, 400, [60 + 120 * i for i in range(5)], 150, 56, 80,
                                                     250))
    w("nail_art/lv3_tick_box", 90, 90, art.tick_box(90, 90))
    w("nail_art/lv3_tick", 60, 60, art.tick(60, 60))
    w("nail_art/lv3_apply", 200, 90, art.button(200, 90, "#5cc97a", "check"))
    w("nail_art/lv3_cancel", 200, 90, art.button(200, 90, "#e8645a", "cross"))
    w("nail_art/lv3_ok", 160, 100, art.button(160, 100, "#5cc97a", "check"))
    w("nail_art/lv3_glow", 180, 120, art.glow_frame(180, 120))
    w("nail_art/lv3_finish", 160, 100, art.button(160, 100, "#28aa78", "star"))
    w("nail_art/lv3_finish2", 160, 100, art.button(160, 100, "#dc50be", "star"))
    w("nail_art/lv3_back", 160, 100, art.button(160, 100, "#fa7828", "left"))
    w("nail_art/lv3_reset", 160, 100, art.button(160, 100, "#e8645a", "reset"))
    w("nail_art/lv3_copy", 160, 100, art.button(160, 100, "#8246d2", "copy"))
    w("nail_art/lv3_left", 90, 90, art.button(90, 90, "#fa96be", "left"))
    w("nail_art/lv3_right", 90, 90, art.button(90, 90, "#fa96be", "right"))
    w("nail_art/lv3_victory_next", 240, 120, art.button(240, 120, "#5cc97a", "right"))
    w("nail_art/lv3_arrow", 60, 60, art.arrow_down())
    w("nail_art/lv3_slider", 60, 400, art.slider_track())
    w("nail_art/lv3_slider_handle", 80, 40, art.slider_handle())
    w("nail_art/lv3_pointer", 60, 60, art.pointer_hand())
    for c, rgb in POLISH.items():
        w(f"nail_art/lv3_brush_{c}", 60, 160, art.brush(60, 160, rgb))
    w("nail_art/lv3_brush_liangfen", 60, 160, art.brush(60, 160, GLITTER["jin"]))
    for t, (_, _, icon) in TAB_LABELS.items():
        w(f"nail_art/lv3_tab_{t}", 120, 80, art.tab(120, 80, art.TAB_ICONS[icon](), 40, top=True))
    # The level's decorations: at the close-up's size (a quarter of it on the hand).
    for n, motif, rgb in (("tiezhi1", art.heart, "#fa8cc8"), ("tiezhi2", art.star, "#f2c94c"),
                          ("baoshi1", art.gem, "#8cdcfa"), ("baoshi2", art.gem, "#dc50be"),
                          ("huawen1", art.flower, "#fa96be"), ("huawen2", art.flower, "#8cdcfa")):
        w(f"nail_art/lv3_{n}", 120, 120, motif(60, 62, 44, rgb))
    for i, n in enumerate(TATTOOS):
        w(f"nail_art/lv3_{n}", 150, 150, art.tattoo(i))
    for n, gem_colour in zip(RINGS, ("#fa96be", "#8cdcfa")):
        w(f"nail_art/lv3_{n}", 60, 30, art.ring(gem_colour))


def main():
    pictures()
    write("resources/shouzhi.json", template())
    write("scenes/Lv3.json", scene())
    write("resources/nail_art/ParticleManager.json", particle_template())
    for f in FINGERS:
        write(f"resources/nail_art/salon_{f}.json", salon_finger(f, True), compact=True)
        write(f"resources/nail_art/salon_hand_{f}.json", salon_finger(f, False), compact=True)
    write("scenes/化妆店.json", salon_scene())


if __name__ == "__main__":
    main()
