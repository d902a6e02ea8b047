#!/usr/bin/env python3
"""Writes the makeover level's data: the scene assets/scenes/Lv3.json, the finger close-ups
assets/resources/shouzhi.json and their small pictures under assets/resources/nail_art/.
Run from the repository root after changing the layout; the output is committed."""
import json
import os
import struct
import zlib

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
    raw = b"".join(b"\x00" + bytes(rgba) * w for _ in range(h))
    def chunk(t, d):
        c = struct.pack(">I", len(d)) + t + d
        return c + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    full = os.path.join(ROOT, "resources", path + ".png")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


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
                [button("okComplete", (760, 420), (160, 100), (90, 200, 200)),
                 button("okComplete2", (760, 420), (160, 100), (200, 90, 200)),
                 button("lastBtn", (-760, 420), (160, 100), (200, 200, 90))])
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
    effects = ["Particle/Star", "Particle/Success_ribbon"] + ["Particle/Star"] * 10 + [
        "Particle/换指甲", "Particle/换装1", "Particle/换装2", "Particle/换指甲2",
        "Particle/SmallSuccess_star", "Particle/SmallSuccess_heart", "Particle/BigSuccess_fireworks"]
    return {"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "transform": {"fields": {"localPosition": [0, 0, -10]}},
         "components": [{"type": "Camera", "fields": {"orthographicSize": 5.4}}]},
        obj("Canvas", {"type": "RectTransform"}, [
            {"type": "Canvas"},
            {"type": "CanvasScaler", "fields": {"uiScaleMode": 1, "referenceResolution": [1920, 1080],
                                                "matchWidthOrHeight": 0.5}},
            {"type": "GraphicRaycaster"}], [root, obj("ParticleManager", rect(full=True), [
                {"type": "ParticleManager", "fields": {
                    "particlePathArray": effects,
                    "SmallSuccessPathArray": ["Particle/SmallSuccess_star", "Particle/SmallSuccess_heart"],
                    "SuccessPathArray": ["Particle/Success_ribbon"],
                    "BigSuccessPathArray": ["Particle/BigSuccess_fireworks"]}}])]),
        {"name": "Lv3GameManager", "components": [
            {"type": "Lv3GameManager", "fields": {"sceneObjectBase": {"path": "Canvas/Lv3Root"}}},
            {"type": "MyGameStart", "fields": {"myMessage": {
                "TargetGO": {"path": "Lv3GameManager"}, "MessageName": "Plot",
                "ComponentName": "Lv3GameManager"}}}]},
    ]}


def write(path, doc):
    full = os.path.join(ROOT, path)
    with open(full, "w", encoding="utf-8") as f:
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


if __name__ == "__main__":
    main()
