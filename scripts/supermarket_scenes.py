#!/usr/bin/env python3
"""Writes the supermarket's scenes and templates under assets/.

The shelf scenes, the scale, the till and the storeroom are written whole; in the shared scene
"Map" only the supermarket's own objects are replaced (the day manager, the hub, and the hub's
parts under Canvas); the other games' buttons are kept, only placed and given their drawn tiles,
and the map's title and background are set.
The pictures they show are drawn by scripts/supermarket_art.py (rendered by scripts/render_art.py).
Run from the repository root: python3 scripts/supermarket_scenes.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
RES = "supermarket"
# Drawn pictures (scripts/supermarket_art.py writes their sources, scripts/render_art.py renders them).
SHOP_FLOOR = RES + "/bg/shop"
CRATE = RES + "/crate"
BASKET = RES + "/basket_small"

CATEGORIES = [  # key, scene, goods kind, has a cleaning task, colour
    ("tangGuo", "糖果架", ["糖果%d" % i for i in range(1, 10)], False, (0.95, 0.6, 0.75)),
    ("yinLiao", "饮料冰箱", ["yinliao%d" % i for i in range(1, 13)], True, (0.5, 0.75, 0.95)),
    ("ShuiGuo", "水果", ["香蕉", "菠萝", "葡萄", "苹果", "榴莲", "西瓜", "桃", "梨", "草莓"], True,
     (0.95, 0.8, 0.35)),
    ("ShuCai", "蔬菜", ["黄瓜", "青菜", "辣椒", "菜花", "菠菜", "白菜", "西兰花", "胡萝卜", "大蒜"], True,
     (0.5, 0.85, 0.45)),
    ("TiaoLiao", "调料", ["辣椒粉", "碗", "勺子", "叉子", "盐", "胡椒", "平底锅", "蕃茄酱", "糖", "芥末酱",
                        "菜刀", "盘子"], True, (0.85, 0.55, 0.4)),
    ("RiYongPin", "日用品", ["洗面奶", "牙刷", "毛巾", "刷子", "卷纸", "杯子", "沐浴液", "洗发露", "盆", "牙膏",
                          "护肤霜", "沐浴球"], True, (0.7, 0.6, 0.9)),
    ("BingGui", "冰柜", ["披萨", "薯条", "冰淇凌", "牛排", "盒装牛排", "鸡米花", "鱼肉", "鸡腿", "蓝冰糕", "黄冰糕",
                       "鸡"], True, (0.6, 0.9, 0.95)),
    ("XiaoShangPin", "小商品", ["纸巾小", "电池", "笔", "创可贴", "湿巾小", "纸巾大", "湿巾", "指甲钳", "挂饰"],
     False, (0.9, 0.85, 0.6)),
    ("DianZi", "电子产品", ["耳机小", "手机膜", "U盘", "鼠标", "手机壳", "数据线", "充电线", "耳机", "充电宝"], False,
     (0.6, 0.65, 0.7)),
]
ALL_GOODS = [g for c in CATEGORIES for g in c[2]]


# ---- Building blocks ----

def rect(pos=(0, 0), size=(100, 100), **extra):
    fields = {"anchoredPosition": list(pos), "sizeDelta": list(size)}
    fields.update(extra)
    return {"type": "RectTransform", "fields": fields}


def full():
    return {"type": "RectTransform",
            "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def obj(name, pos=(0, 0), size=(100, 100), comps=(), children=(), active=True, template=None,
        transform=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if not active:
        o["active"] = False
    o["transform"] = transform or rect(pos, size)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c


def ref(path, component=None):
    r = {"path": path}
    if component:
        r["component"] = component
    return r


def call(path, component, method, arg=None):
    c = {"target": ref(path, component), "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def image(color=(1, 1, 1, 1), raycast=True, sprite=None):
    f = {"color": list(color) if len(color) == 4 else list(color) + [1]}
    if not raycast:
        f["raycastTarget"] = False
    if sprite:
        f["sprite"] = {"resource": sprite}
    return comp("Image", **f)


def text(value, size=40, color=(0.2, 0.15, 0.1, 1)):
    return comp("Text", **{"text": value, "fontSize": size, "alignment": 4, "raycastTarget": False,
                           "color": list(color)})


SHELF_ENGLISH = {"糖果": "Candy", "饮料": "Drinks", "水果": "Fruit", "蔬菜": "Vegetables", "调料": "Spices",
                 "日用品": "Daily goods", "冰柜": "Freezer", "小商品": "Small goods", "电子": "Electronics"}
ENGLISH = {
    "称重台": "Scale", "收银台": "Till", "买": "Buy", "称重": "Weigh", "付账": "Pay", "想买东西": "I want…",
    "升级": "Upgrade", "升级货架": "Upgrade shelves", "仓库": "Storeroom", "开门营业": "Open shop", "擦收银台": "Wipe till",
    "擦饮料柜": "Wipe drinks", "擦水果架": "Wipe fruit", "擦蔬菜架": "Wipe veggies", "擦称重台": "Wipe scale",
    "擦调料架": "Wipe spices", "擦日用品": "Wipe goods", "擦冰柜": "Wipe freezer", "扫地拖地": "Sweep & mop",
    "整理篮子": "Tidy baskets", "抹布": "Cloth", "拖把": "Mop", "吸尘器": "Vacuum", "整齐": "Tidy",
    "放这里": "Put here", "购物篮": "Basket", "拖到右边": "Drag right", "休息中": "Closed", "顾客": "Shoppers",
    "第": "Day", "天": "", "今日总结": "Today", "花费": "Spent", "赚钱": "Earned", "关闭": "Close",
    "钻石": "Gems", "真棒!": "Great!", "垃圾桶": "Bin", "新货": "New", "苍蝇拍": "Swatter",
    "来回擦一擦": "Rub it clean", "升级解锁": "Upgrade to unlock", "缺": "!", "扫码": "Scan",
    "金币不够了, 看视频免费补货?": "Not enough coins. Watch a video to restock free?",
    "返回": "Back",
}
ENGLISH.update(SHELF_ENGLISH)


def english(value):
    """The English text of a Chinese label, or None for labels that stay as they are (numbers and
    the goods' names, which the code does not show as words)."""
    if value in ENGLISH:
        return ENGLISH[value]
    for zh, en in (("升级", "Upgrade "), ("补货", "Restock ")):
        if value.startswith(zh) and value[len(zh):] in SHELF_ENGLISH:
            return en + SHELF_ENGLISH[value[len(zh):]]
    if value.startswith("顾客") and value[2:].isdigit():
        return "Shopper " + value[2:]
    head, _, lv = value.partition(" Lv")
    if lv and head in SHELF_ENGLISH:
        return SHELF_ENGLISH[head] + " Lv" + lv
    return None


def fitting_font(value, width, font):
    # Latin letters of the game's font are about 0.56 of the font size wide.
    return min(font, int(width / max(1, len(value)) / 0.56))


# What the labels of the goods whose names are only numbered keys say to a child, after their
# drawn pictures (scripts/supermarket_art.py).
SHOWN_NAMES = {
    "yinliao1": "可乐", "yinliao2": "矿泉水", "yinliao3": "牛奶", "yinliao4": "橙汁", "yinliao5": "柠檬汽水",
    "yinliao6": "果汁", "yinliao7": "草莓牛奶", "yinliao8": "苏打水", "yinliao9": "苹果汁", "yinliao10": "绿茶",
    "yinliao11": "葡萄汽水", "yinliao12": "香蕉牛奶",
    "糖果1": "草莓糖", "糖果2": "薄荷糖", "糖果3": "棒棒糖", "糖果4": "橘子糖", "糖果5": "青苹果糖", "糖果6": "糖果罐",
    "糖果7": "拐杖糖", "糖果8": "葡萄味糖", "糖果9": "香橙棒棒糖",
}


def label(value, pos=(0, 0), size=(200, 60), font=36, name="Label", color=(0.2, 0.15, 0.1, 1)):
    value = SHOWN_NAMES.get(value, value)
    comps = [text(value, font, color)]
    en = english(value)
    if en is not None:
        local = {"englishValue": en, "chineseValue": value}
        if fitting_font(en, size[0], font) < font:
            local["englishFontSize"] = fitting_font(en, size[0], font)
        comps.insert(0, comp("MyLocalizationTextItem", **local))
    return obj(name, pos, size, comps)


def button(name, caption, pos, size=(200, 90), color=(0.95, 0.75, 0.35), active=True, extra=(),
           on_click=None):
    b = comp("Button", onClick=on_click) if on_click else comp("Button")
    return obj(name, pos, size, [image(color), b] + list(extra), [label(caption, size=size, font=30)],
               active=active)


def view(hide_at_start=True, show_at_start=False, anim=None):
    f = {"HideAtStart": hide_at_start}
    if show_at_start:
        f["ShowAtStart"] = True
    if anim is not None:
        f["displayAnimType"] = anim
    return comp("ViewItemDisplay", **f)


def camera():
    return {"name": "Main Camera", "tag": "MainCamera",
            "transform": {"fields": {"localPosition": [0, 0, -10]}},
            "components": [comp("Camera", orthographicSize=5.4)]}


def canvas_comps():
    return [comp("Canvas", renderMode=1, worldCamera=ref("Main Camera", "Camera")),
            comp("CanvasScaler", uiScaleMode=1, referenceResolution=[1920, 1080],
                 matchWidthOrHeight=0.5),
            comp("GraphicRaycaster")]


def canvas(children):
    return {"name": "Canvas", "transform": {"type": "RectTransform"}, "components": canvas_comps(),
            "children": children}


def background(picture):
    return obj("Background", transform=full(), comps=[image(raycast=False, sprite=picture)])


def common_tail(prefix="Canvas"):
    """The progress bar, the hint and the effects every game scene holds."""
    return [
        obj("ProgressBar", (0, 470), (700, 40),
            [image((0.3, 0.3, 0.3, 0.6), raycast=False), view(),
             comp("Slider", fillRect=ref(prefix + "/ProgressBar/Fill", "RectTransform")),
             comp("ProgressBar", IsInstance=True, slider=ref(prefix + "/ProgressBar", "Slider"))],
            # The slider sets the fill's anchors to the value: its own size adds nothing.
            [obj("Fill", transform=full(), comps=[image((0.4, 0.85, 0.4, 1), raycast=False)])]),
        {"name": "Guide", "template": "Guide/Guide"},
        {"name": "ParticleManager", "template": RES + "/ParticleManager"},
    ]


def victory(prefix="Canvas"):
    return obj("Victory", transform=full(),
               comps=[image((0, 0, 0, 0.4)), comp("ViewDisplay"),
                      comp("VictoryView", nextBtn=ref(prefix + "/Victory/group_fade/NextBtn", "Button"))],
               children=[obj("group_fade", (0, 0), (800, 500), [image((1, 0.95, 0.8, 1))],
                             [label("真棒!", (0, 120), (600, 120), 80),
                              button("NextBtn", "下一步", (0, -140), (260, 100))])])


def customer_looks(name="Looks"):
    return obj(name, (0, 0), (90, 140),
               children=[obj("Look%d" % i, (0, 0), (90, 140), [image(raycast=False, sprite=RES + "/customer/%d" % i)])
                         for i in range(4)])


def goods_picture(name):
    return RES + "/goods/" + name


def good(name, slot_key, pos, raycast=True):
    """A good on the shelf: its picture, the draggable item, its trigger and the outline."""
    return obj(name, pos, (110, 110),
               [image(sprite=goods_picture(name), raycast=raycast), comp("CanvasGroup"),
                comp("Outline", effectColor=[1, 1, 0.3, 1], effectDistance=[4, -4]),
                comp("ShoppingDragItem", saveKey=slot_key), comp("DragItem"),
                comp("ItemActionTrigger", distance=80, isShowGuide=False)],
               [label(name, (0, -70), (160, 36), 24)])


def spot(name, pos, tool=None):
    return {"name": name, "template": RES + "/RubbedSpot", "transform": rect(pos, (220, 220))}


def wipe(prefix, spots, fin_calls, after=()):
    """A rag and the rubbed spots it cleans; its end calls `fin_calls`. `after` are games that
    follow the wipe, children of the cleaning object so that they stand only while it does."""
    path = prefix + "/Wipe"
    return obj("Wipe", transform=full(),
               comps=[comp("MaBuGame", maBu=ref(path + "/Rag", "DragItem"), finEvent=fin_calls)],
               children=list(after) + [spot("Spot%d" % i, p) for i, p in enumerate(spots)] + [
                   obj("Rag", (-800, -380), (130, 100),
                       [image(sprite=RES + "/tool/MaBu"), comp("DragItem"),
                        comp("ItemActionTrigger", distance=60,
                             targetTrans=[ref(path + "/Spot%d" % i, "RectTransform")
                                          for i in range(len(spots))])],
                       [label("抹布", (0, -68), (130, 36), 28)])])


def old_goods_out(prefix, names):
    """Old goods dragged into the counting bin; the game sits on the cleaning object itself."""
    path = prefix + "/OldGoods"
    bin_ = path + "/LaJiTong"
    spots = [(RIGHT_X[0], TIER_Y[0]), (RIGHT_X[1], TIER_Y[0]), (RIGHT_X[0], TIER_Y[1]), (RIGHT_X[1], TIER_Y[1])]
    goods = [obj(n, spots[i % len(spots)], (110, 110),
                 [image((1, 1, 1, 0.01)), comp("CanvasGroup"), comp("DragItem"),
                  comp("ItemActionTrigger", distance=90, isShowGuide=False), comp("OldGoodsItem")],
                 [obj("Look", (0, 0), (110, 110), [image(sprite=old_picture(n), raycast=False)]),
                  label(n, (0, -70), (160, 36), 24)])
             for i, n in enumerate(names)]
    return obj("OldGoods", transform=full(),
               comps=[comp("OldGoodsMoveOutGame", dragItems=[ref(path + "/" + n, "DragItem") for n in names],
                           moveTarget=ref(bin_, "RectTransform"),
                           laJiTongView=ref(bin_, "ViewItemDisplay"),
                           finEvent=[call("GouWuManager", "GouWuManager", "Finish")])],
               children=[obj("LaJiTong", (650, -300), (220, 240),
                             [image(sprite=RES + "/LaJiTong", raycast=False), view(),
                              comp("LaJiTongAnim", slot=ref(bin_ + "/Slot", "RectTransform"),
                                   startPos=ref(bin_ + "/StartPos", "RectTransform"),
                                   endPos=ref(bin_ + "/EndPos", "RectTransform"), scoreMax=len(names))],
                             [obj("Slot", (0, 0), (10, 10)), obj("StartPos", (0, 170), (10, 10)),
                              obj("EndPos", (0, -20), (10, 10)), label("垃圾桶", (0, -150), (200, 50), 34)])]
               + goods)


def old_goods_out2(path, name, fin_calls):
    """One old good into the reporting bin; the bin's report ends the game, whose end calls
    `fin_calls`. The game makes the good draggable itself."""
    bin_ = path + "/LaJiTong"
    game = path
    good = obj(name, (RIGHT_X[1], TIER_Y[1]), (110, 110), [comp("CanvasGroup"), comp("OldGoodsItem")],
               [obj("Look", (0, 0), (110, 110), [image(sprite=old_picture(name), raycast=False)]),
                label(name, (0, -70), (160, 36), 24)])
    return obj("OldGoods2", transform=full(),
               comps=[comp("OldGoodsMoveOutGame2", oldGoodsItems=[ref(path + "/" + name, "OldGoodsItem")],
                           moveTarget=ref(bin_, "RectTransform"),
                           laJiTongView=ref(bin_, "ViewItemDisplay"), finEvent=fin_calls)],
               children=[obj("LaJiTong", (650, -300), (220, 240),
                             [image(sprite=RES + "/LaJiTong", raycast=False), view(),
                              comp("LaJiTongAnim2", slot=ref(bin_ + "/Slot", "RectTransform"),
                                   startPos=ref(bin_ + "/StartPos", "RectTransform"),
                                   endPos=ref(bin_ + "/EndPos", "RectTransform"),
                                   AddScoreEvent=[call(game, "OldGoodsMoveOutGame2", "Finish")])],
                             [obj("Slot", (0, 0), (10, 10)), obj("StartPos", (0, 170), (10, 10)),
                              obj("EndPos", (0, -20), (10, 10)), label("垃圾桶", (0, -150), (200, 50), 34)]),
                         good])


def new_goods_in2(path, names, fin_calls):
    """Empty shelf places (NewGoodsItem slots); the game draws them, puts a copy of each in the
    basket, and ends when every copy stands on its place; its end calls `fin_calls`."""
    lanzi = path + "/LanZi"
    spots = [(x, y) for y in TIER_Y[:2] for x in RIGHT_X]
    slots = [obj(n, spots[i], (110, 110), [image(sprite=goods_picture(n)), comp("NewGoodsItem")])
             for i, n in enumerate(names)]
    return obj("NewGoods2", transform=full(),
               comps=[comp("NewGoodsMoveInGame2", targetParent=ref(path + "/Slots", "RectTransform"),
                           lanZiView=ref(lanzi, "ViewItemDisplay"), content=ref(lanzi + "/Content", "RectTransform"),
                           finEvent=fin_calls)],
               # The places are marked behind the slots, which turn invisible when the game starts.
               children=[obj("Places", transform=full(),
                             children=[obj("Place%d" % i, spots[i], (110, 110),
                                           [image(raycast=False, sprite=RES + "/place")])
                                       for i in range(len(names))]),
                         obj("Slots", transform=full(), children=slots),
                         obj("LanZi", (300, -360), (760, 220),
                             [image(raycast=False, sprite=CRATE), view()],
                             [label("新货", (0, -135), (200, 50), 34),
                              obj("Content", (0, 0), (740, 200),
                                  [comp("HorizontalLayoutGroup", spacing=40, childForceExpandWidth=False,
                                        childForceExpandHeight=False, childAlignment=4)])])])


def new_goods_in(prefix, names):
    """New goods in the basket, each dragged onto its invisible same-named slot on the shelf."""
    path = prefix + "/NewGoods"
    lanzi = path + "/LanZi"
    spots = [(RIGHT_X[0], TIER_Y[0]), (RIGHT_X[1], TIER_Y[0]), (RIGHT_X[0], TIER_Y[1]), (RIGHT_X[1], TIER_Y[1])]
    slots = [obj(n, spots[i % len(spots)], (110, 110), [image(sprite=goods_picture(n), raycast=False)])
             for i, n in enumerate(names)]
    goods = [obj(n, (-225 + 150 * i, 0), (110, 110),
                 [image(sprite=goods_picture(n)), comp("CanvasGroup"), comp("DragItem"),
                  comp("ItemActionTrigger", distance=90, isShowGuide=False)],
                 [label(n, (0, -70), (160, 36), 24)])
             for i, n in enumerate(names)]
    return obj("NewGoods", transform=full(),
               comps=[comp("NewGoodsMoveInGame",
                           dragItems=[ref(lanzi + "/Content/" + n, "DragItem") for n in names],
                           targets=[ref(path + "/Slots/" + n, "RectTransform") for n in names],
                           lanZiView=ref(lanzi, "ViewItemDisplay"),
                           content=ref(lanzi + "/Content", "RectTransform"),
                           finEvent=[call("GouWuManager", "GouWuManager", "Finish")])],
               children=[obj("Slots", transform=full(), children=slots),
                         obj("LanZi", (380, -340), (760, 220),
                             [image(raycast=False, sprite=CRATE), view()],
                             [label("新货", (0, -140), (200, 50), 34),
                              obj("Content", (0, 0), (680, 200), children=goods)])])


def swap_game(path, names):
    """The old-for-new swap: swappable goods with both looks, the reporting bin and the basket."""
    game = path + "/Game"
    bin_ = path + "/LaJiTong"
    lanzi = path + "/LanZi"
    spots = [(RIGHT_X[i % 3], TIER_Y[i // 3 % 3]) for i in range(len(names))]
    # Same-named goods: their looks are referenced by id, a path would name the first of the name.
    goods = []
    for i, n in enumerate(names):
        old_id, new_id = 9100 + 2 * i, 9101 + 2 * i
        look_old = obj("Old", (0, 0), (110, 110), [image(sprite=old_picture(n), raycast=False)], active=False)
        look_old["id"] = old_id
        look_new = obj("New", (0, 0), (110, 110), [image(sprite=goods_picture(n), raycast=False)])
        look_new["id"] = new_id
        goods.append(obj(n, spots[i], (110, 110),
                         [comp("CanvasGroup"),
                          comp("ReplenishmentGoodsItem", imageOld={"id": old_id, "component": "RectTransform"},
                               imageNew={"id": new_id, "component": "RectTransform"})],
                         [look_old, look_new, label(n, (0, -70), (160, 36), 24)]))
    return [obj("Goods", transform=full(), children=goods),
            obj("LaJiTong", (820, -330), (220, 240),
                [image(sprite=RES + "/LaJiTong", raycast=False), view(),
                 comp("LaJiTongAnim2", slot=ref(bin_ + "/Slot", "RectTransform"),
                      startPos=ref(bin_ + "/StartPos", "RectTransform"),
                      endPos=ref(bin_ + "/EndPos", "RectTransform"))],
                [obj("Slot", (0, 0), (10, 10)), obj("StartPos", (0, 170), (10, 10)),
                 obj("EndPos", (0, -20), (10, 10)), label("垃圾桶", (0, -150), (200, 50), 34)]),
            obj("LanZi", (250, -360), (760, 220), [image(raycast=False, sprite=CRATE), view()],
                [label("新货", (0, -135), (200, 50), 34),
                 obj("Content", (0, 0), (740, 200),
                     [comp("HorizontalLayoutGroup", spacing=30, childForceExpandWidth=False,
                           childForceExpandHeight=False, childAlignment=4)])]),
            obj("Game", transform=full(), comps=[comp(
                "ReplenishmentGame2", targetParent=ref(path + "/Goods", "RectTransform"),
                laJiTongTarget=ref(bin_, "RectTransform"), laJiTongView=ref(bin_, "ViewItemDisplay"),
                lanZiView=ref(lanzi, "ViewItemDisplay"), content=ref(lanzi + "/Content", "RectTransform"),
                itemPrefab={"resource": RES + "/SwapEntry"})])]


def swap_cleaning(prefix, names):
    path = prefix + "/Swap"
    return obj("Swap", transform=full(),
               comps=[comp("RiYongPinQingJieGameManager", replenishmentGame=ref(path + "/Game", "ReplenishmentGame2"))],
               children=swap_game(path, names))


FLY_LOOKS = [[(60, 70, 60), (90, 60, 40), (40, 60, 90)], [(70, 40, 70), (50, 90, 60), (100, 90, 40)]]
FLY_Y = [320, 170, 20]


def fly_template(path, name, looks):
    """One fly: its moving part carries the looks and the hit target, the escape path beside it."""
    f = path + "/" + name
    move = f + "/moveItem"
    return obj(name, (0, 0), (10, 10),
               [comp("CanvasGroup"),
                comp("GhostItemCtrl", moveItem=ref(move, "RectTransform"),
                     display=ref(move + "/display", "RectTransform"),
                     before=ref(move + "/display/before", "RectTransform"),
                     movePath=ref(f, "UIMovePath")),
                comp("UIMovePath", moveTran=ref(move, "RectTransform"),
                     posArray=[ref(f + "/Path/P0", "RectTransform"), ref(f + "/Path/P1", "RectTransform")],
                     timeArray=[1, 1])],
               [obj("moveItem", (0, 0), (130, 110), children=[
                   obj("display", (0, 0), (130, 110), [comp("UIMoveAnim", OffsetY=12, timeMin=0.3, timeMax=0.5,
                                                             AutoStart=False)],
                       [obj("before", transform=full(), children=[
                           obj("Look%d" % i, (0, 0), (130, 110),
                               [image(sprite=RES + "/fly/%s_%d" % (name, i), raycast=False)])
                           for i in range(len(looks))])]),
                   obj("Target", (0, 0), (110, 110),
                       [comp("GhostChuiZiAnim", slot=ref(move + "/Target/Slot", "RectTransform"),
                             xingXingGO=ref(move + "/Target/XingXing"))],
                       [obj("Slot", (-40, -30), (10, 10)),
                        obj("XingXing", (0, 70), (60, 60), [image(raycast=False, sprite=RES + "/XingXing")])])]),
                obj("Path", transform=full(), children=[obj("P0", (0, 200), (10, 10)),
                                                        obj("P1", (300, 500), (10, 10))])])


def fly_game(path):
    """The fly game: flight points on both sides of the stand, the flies, the swatter, the mark."""
    g = path + "/Flies"
    return obj("Flies", transform=full(),
               comps=[view(), comp("GhostGame",
                                   startPosArray=[ref(g + "/Points/Start%d" % i, "RectTransform")
                                                  for i in range(len(FLY_Y))],
                                   endPosArray=[ref(g + "/Points/End%d" % i, "RectTransform")
                                                for i in range(len(FLY_Y))],
                                   ghostParent=ref(g + "/Ghosts", "RectTransform"),
                                   ghostPrefabsTran=ref(g + "/Prefabs", "RectTransform"),
                                   dragItem=ref(g + "/CangYingPai", "DragItem"),
                                   markEffectEndPos=ref(g + "/MarkEnd", "RectTransform"))],
               children=[obj("Points", transform=full(), children=[obj("Start%d" % i, (-1000, y), (10, 10))
                                                          for i, y in enumerate(FLY_Y)] +
                    [obj("End%d" % i, (1000, y + 40), (10, 10)) for i, y in enumerate(FLY_Y)]),
                obj("Prefabs", transform=full(), active=False,
                    children=[fly_template(g + "/Prefabs", "CangYing%d" % (i + 1), looks)
                              for i, looks in enumerate(FLY_LOOKS)]),
                obj("Ghosts", transform=full()),
                obj("MarkEnd", (-850, 470), (10, 10)),
                obj("MarkEffect", transform=full(),
                    comps=[comp("MarkDisplayEffect", screenCenterPos=ref(g + "/MarkEffect/Center", "RectTransform"),
                          pos1=ref(g + "/MarkEffect/Pos1", "RectTransform"),
                          pos2=ref(g + "/MarkEffect/Pos2", "RectTransform"),
                          prefab={"resource": RES + "/Mark"})],
                    children=[obj("Center", (0, 0), (10, 10)), obj("Pos1", (0, 0), (10, 10)), obj("Pos2", (0, 0), (10, 10))]),
                obj("CangYingPai", (-780, -360), (120, 170),
                    [image(sprite=RES + "/CangYingPai"), view(), comp("DragItem", playForever=True),
                     comp("ItemActionTrigger", distance=80, isShowGuide=False)],
                    [label("苍蝇拍", (0, -110), (200, 40), 28)])])


def fruit_cleaning(prefix, names):
    """The fruit stand: the flies first, then the old-for-new swap."""
    path = prefix + "/Swap"
    return obj("Swap", transform=full(),
               comps=[comp("ShuiGuoQingJieGameManager", cangYingGame=ref(path + "/Flies", "GhostGame"),
                           replenishmentGame2=ref(path + "/Game", "ReplenishmentGame2"))],
               children=swap_game(path, names) + [fly_game(path)])


def mark_template():
    return {"objects": [obj("Mark", (0, 0), (70, 70), [image(sprite=RES + "/MarkStar", raycast=False)])]}


def old_picture(name):
    return RES + "/old/" + name


# ---- Templates ----

def particle_manager():
    effects = ["Particle/Success_ribbon", "Particle/SmallSuccess_star", "Particle/SmallSuccess_heart",
               "Particle/BigSuccess_fireworks", "Particle/Star"]
    table = [effects[i % len(effects)] for i in range(21)]
    return {"objects": [obj("ParticleManager", transform=full(), comps=[comp(
        "ParticleManager", particlePathArray=table,
        SmallSuccessPathArray=["Particle/SmallSuccess_star", "Particle/SmallSuccess_heart"],
        SuccessPathArray=["Particle/Success_ribbon"],
        BigSuccessPathArray=["Particle/BigSuccess_fireworks"])])]}


def manager_template():
    def dialog(name, caption):
        p = "SupermarketGameManager/Canvas/" + name
        return obj(name, transform=full(), comps=[image((0, 0, 0, 0.4)), view()],
                   children=[obj("Panel", (0, 0), (700, 400), [image((1, 0.95, 0.85, 1))],
                                 [label(caption, (0, 60), (600, 100), 56),
                                  button("CloseBtn", "关闭", (0, -110), (220, 90))])])
    return {"objects": [{
        "name": "SupermarketGameManager",
        "components": [comp("SupermarketGameManager",
                            goldIsNotEnoughView=ref("SupermarketGameManager/Canvas/GoldIsNotEnough",
                                                    "ViewItemDisplay"),
                            goldIsNotEnoughCloseBtn=ref(
                                "SupermarketGameManager/Canvas/GoldIsNotEnough/Panel/CloseBtn", "Button"),
                            goldConfirmView=ref("SupermarketGameManager/Canvas/GoldConfirm",
                                                "ViewItemDisplay"),
                            goldConfirmViewCloseBtn=ref(
                                "SupermarketGameManager/Canvas/GoldConfirm/Panel/CloseBtn", "Button"))],
        "children": [{"name": "Canvas", "transform": {"type": "RectTransform"},
                      "components": [comp("Canvas", sortingOrder=60),
                                     comp("CanvasScaler", uiScaleMode=1,
                                          referenceResolution=[1920, 1080], matchWidthOrHeight=0.5),
                                     comp("GraphicRaycaster")],
                      "children": [dialog("GoldIsNotEnough", "金币不足"),
                                   dialog("GoldConfirm", "确定吗?")]}]}]}


def shelf_good_template():
    return {"objects": [obj("ShelfGood", (0, 0), (110, 110),
                            [image(), comp("CanvasGroup"), comp("DragItem"),
                             comp("ItemActionTrigger", distance=80, isShowGuide=False)],
                            [label("", (0, -70), (160, 36), 24)])]}


def count_entry_template(name, type_, prefix_text, size):
    p = name
    return {"objects": [obj(name, (0, 0), size, [
        image((1, 1, 1, 0.85), raycast=False),
        comp(type_, imageSlot=ref(p + "/ImageSlot", "RectTransform"),
             numTxt=ref(p + "/Num", "Text"), mark=ref(p + "/Mark", "RectTransform"))],
        [obj("ImageSlot", (0, 25), (120, 120)),
         label(prefix_text, (0, -75), (160, 50), 40, name="Num"),
         obj("Mark", (55, 60), (60, 60), [image((0.3, 0.8, 0.3, 1), raycast=False)],
             [label("✓", (0, 0), (60, 60), 40, color=(1, 1, 1, 1))])])]}


def swap_entry_template():
    """A basket list entry of the old-for-new swap: the count entry with a slot for its copies."""
    t = count_entry_template("SwapEntry", "RequirementDisplayItem2", "X1", (200, 220))
    o = t["objects"][0]
    o["components"][1]["fields"]["dragSlot"] = ref("SwapEntry/DragSlot", "RectTransform")
    o["children"].append(obj("DragSlot", (0, 25), (120, 120)))
    return t


def restock_page_template():
    return {"objects": [obj("RestockPage", (0, 0), (1000, 260), [
        image((1, 1, 1, 0.01)),
        comp("ScrollRectTableItem", content=ref("RestockPage/Content", "RectTransform"),
             horizontal=True, vertical=False)],
        [obj("Content", (0, 0), (1000, 260),
             [comp("HorizontalLayoutGroup", spacing=40, childForceExpandWidth=False,
                   childForceExpandHeight=False, childAlignment=4)])])]}


def rubbed_spot_template():
    p = "RubbedSpot"
    return {"objects": [obj(p, (0, 0), (220, 220), [
        image((1, 1, 1, 0.02)), comp("CanvasGroup"), comp("MyTouchPad"),
        comp("MaBuCaAnim2", slot=ref(p + "/Slot", "RectTransform"), display=ref(p + "/Dirt"),
             liZi=ref(p + "/Sparkle", "ParticleSystem"), touchPad=ref(p, "MyTouchPad"),
             guideView=ref(p + "/Hint", "ViewItemDisplay"))],
        [obj("Dirt", (0, 0), (200, 200), [image(raycast=False, sprite=RES + "/dirt")]),
         obj("Slot", (0, 0), (10, 10)),
         obj("Sparkle", (0, 0), (10, 10), [comp("ParticleSystem", playOnAwake=False, loop=False,
                                               duration=0.5, startLifetime=0.6, startSize=0.2)],
             active=False),
         obj("Hint", (0, 130), (200, 50), [view()], [label("来回擦一擦", (0, 0), (200, 50), 28)])])]}


def basket_template():
    return {"objects": [obj("Basket", (0, 0), (160, 110),
                            [image(sprite=BASKET), comp("CanvasGroup"), comp("DragItem"),
                             comp("ItemActionTrigger", distance=70, isShowGuide=False),
                             comp("DragItemTrigger1Time")],
                            [label("购物篮", (0, -72), (160, 36), 28)])]}


# ---- The hub inside "Map" ----

HUB_SHELF_X = [-800 + 200 * i for i in range(9)]
HUB_KEYS = [c[0] for c in CATEGORIES]
FIELD_PREFIX = {"tangGuo": "tangGuo", "yinLiao": "yinLiao", "ShuiGuo": "shuiGuo", "ShuCai": "shuCai",
                "TiaoLiao": "tiaoLiao", "RiYongPin": "riYongPin", "BingGui": "bingGui",
                "XiaoShangPin": "xiaoShangPin", "DianZi": "dianZi"}
ARRAY_FIELD = {"tangGuo": "tangGuoArray", "yinLiao": "yinLiaoArray", "ShuiGuo": "shuiGuoArray",
               "ShuCai": "shuCaiArray", "TiaoLiao": "TiaoLiaoArray", "RiYongPin": "RiYongPinArray",
               "BingGui": "bingGuiArray", "XiaoShangPin": "xiaoShangPinArray", "DianZi": "dianZiArray"}
SHELF_NAMES = {"tangGuo": "糖果", "yinLiao": "饮料", "ShuiGuo": "水果", "ShuCai": "蔬菜", "TiaoLiao": "调料",
               "RiYongPin": "日用品", "BingGui": "冰柜", "XiaoShangPin": "小商品", "DianZi": "电子"}
# The packs' buttons stand right of the game buttons, below where the customer stands.
PACK_CELLS = [(x, y) for y in (10, -100, -210, -320) for x in (340, 560, 780)]
CLEANING = [  # field, caption
    ("shouYinTaiQingJieBtn", "擦收银台"), ("yinLiaoQingJieBtn", "擦饮料柜"), ("shuiGuoQingJieBtn", "擦水果架"),
    ("shuCaiQingJieBtn", "擦蔬菜架"), ("chengZhongTaiQingJieBtn", "擦称重台"), ("tiaoLiaoQingJieBtn", "擦调料架"),
    ("riYongPinQingJieBtn", "擦日用品"), ("bingGuiQingJieBtn", "擦冰柜"), ("qingJieGongJuBtn", "扫地拖地"),
    ("gouWuLanBtn", "整理篮子")]
LITTER = [(0, -220), (110, -270), (200, -210)]
# Where the customer stands at a shelf: below its buy button, above the packs.
CUSTOMER_AT_SHELF_Y = 140
BUY_BTN_Y = 250


def open_shop_button():
    """The way into the shop's day, with the shop's icon left of its label."""
    b = button("yunYingBtn", "开门营业", (840, -470), (200, 90))
    b["components"][0] = image(sprite=RES + "/map/yunYingBtn")
    lab = label("开门营业", (30, 0), (118, 44), 26)
    b["children"] = [lab]
    return b


def hub_pack_children():
    # The upgrade pack's toggle stays through the whole day; the sign above it, which opens the
    # same pack, goes once the shop opens.
    kids = [button("lvUpBtn", "升级货架", (400, -397), (200, 46), (1, 0.9, 0.55),
                   on_click=[call("Hub", "SupermarketDisplayCtrl", "ShowLvUpView")]),
            button("shengJiPackShowBtn", "升级", (400, -470), (200, 90), (0.6, 0.8, 0.95)),
            button("kuCunBtn", "仓库", (620, -470), (200, 90), (0.8, 0.7, 0.55)),
            open_shop_button()]
    kids.append(obj("qingJieBtnPack", transform=full(), children=[
        button(f, cap, PACK_CELLS[i], active=False) for i, (f, cap) in enumerate(CLEANING)]))
    kids.append(obj("buHuoBtnPack", transform=full(), active=False, children=[
        button(FIELD_PREFIX[k] + "BuHuoBtn", "补货" + SHELF_NAMES[k], PACK_CELLS[i], active=False,
               color=(0.6, 0.9, 0.7)) for i, k in enumerate(HUB_KEYS)]))
    kids.append(obj("shengJiBtnPack", transform=full(), active=False, children=[
        obj(FIELD_PREFIX[k] + "LvUpBtn", PACK_CELLS[i], (200, 90),
            [image((0.6, 0.8, 0.95)), comp("Button"),
             comp("LvUpBtnCtrl", spendGoldCoinTxt=ref(
                 "Canvas/Pack/shengJiBtnPack/%sLvUpBtn/Cost" % FIELD_PREFIX[k], "Text"))],
            [label("升级" + SHELF_NAMES[k], (0, 15), (200, 40), 28),
             label("10", (0, -25), (200, 36), 28, name="Cost")])
        for i, k in enumerate(HUB_KEYS)]))
    return kids


def hub_floor():
    kids = []
    for i, k in enumerate(HUB_KEYS):
        # Each level's look: a fuller shelf; its name above it, clear of the buy button on it.
        looks = [obj(str(lv), (0, 0), (170, 110),
                     [image(raycast=False, sprite=RES + "/hub/%s_%d" % (k, lv)),
                      comp("CanvasGroup", alpha=1 if lv == 0 else 0)],
                     [label("%s Lv%d" % (SHELF_NAMES[k], lv + 1), (0, 74), (170, 36), 26)])
                 for lv in range(3)]
        kids.append(obj(k, (HUB_SHELF_X[i], 240), (170, 110), children=looks))
    kids.append(obj("chengZhongTaiDesk", (-600, -430), (180, 90), [image(raycast=False, sprite=RES + "/hub/scale")],
                    [label("称重台", (0, -66), (180, 36), 28)]))
    kids.append(obj("shouYinTaiDesk", (-200, -430), (180, 90), [image(raycast=False, sprite=RES + "/hub/till")],
                    [label("收银台", (0, -66), (180, 36), 28)]))
    kids.append(obj("gouMaiBtnPack", transform=full(), children=[
        button(FIELD_PREFIX[k] + "GouMaiBtn", "买", (HUB_SHELF_X[i], BUY_BTN_Y), (110, 70), (1, 0.85, 0.3),
               active=False) for i, k in enumerate(HUB_KEYS)]))
    kids.append(button("chengZhongBtn", "称重", (-450, -360), (150, 80), (1, 0.85, 0.3), active=False))
    kids.append(button("fuZhangBtn", "付账", (-50, -360), (150, 80), (1, 0.85, 0.3), active=False))
    kids.append(obj("xiangFaKuangView", (-770, -380), (150, 90),
                    [image(raycast=False, sprite=RES + "/bubble"), view(hide_at_start=False, show_at_start=True)],
                    [label("想买东西", (0, 0), (150, 40), 26)]))
    kids += [obj("laJi%d" % i, p, (70, 50), [image(raycast=False, sprite=RES + "/litter/%d" % i)]) for i, p in
             enumerate(LITTER)]
    spots = [obj(k, (HUB_SHELF_X[i], CUSTOMER_AT_SHELF_Y), (10, 10)) for i, k in enumerate(HUB_KEYS)]
    spots += [obj("chengZhongTai", (-600, -360), (10, 10)), obj("shouYinTai", (-200, -360), (10, 10))]
    kids.append(obj("Spots", transform=full(), children=spots))
    kids.append(obj("startPos", (-880, -460), (10, 10)))
    fields = {"startPos": ref("Canvas/Floor/startPos", "RectTransform"),
              "displayParent": ref("Canvas/Floor/Customer/Looks", "RectTransform")}
    for k in HUB_KEYS + ["chengZhongTai", "shouYinTai"]:
        fields["shuiGuo" if k == "ShuiGuo" else k] = ref("Canvas/Floor/Spots/" + k, "RectTransform")
    kids.append(obj("Customer", (-880, -460), (90, 140), [view(anim=5), comp("CustomerDisplayCtrl", **fields)],
                    [customer_looks()]))
    return obj("Floor", transform=full(), children=kids)


def hub_games():
    g = "Canvas/Games/QingJieGongJu"
    rag = [(-500, 0), (-150, 80)]
    mop2, mop1 = (150, 0), (450, 80)
    vac2 = (-300, -200)

    def tool(name, caption, colour, targets):
        # Each tool shows only while its game runs, so the three can wait on one spot.
        return obj(name + "Tool", (-820, -300), (130, 100),
                   [image(sprite=RES + "/tool/" + name), view(), comp("DragItem"),
                    comp("ItemActionTrigger", distance=60, isShowGuide=False, targetTrans=targets)],
                   [label(caption, (0, -68), (130, 36), 28)])

    def game(name, children, tool_path):
        return obj(name, transform=full(), comps=[comp("MaBuGame", maBu=ref(tool_path, "DragItem"))],
                   children=children)

    rag_game = game("MaBu", [spot("Spot0", rag[0]), spot("Spot1", rag[1]),
                             tool("MaBu", "抹布", (0.95, 0.4, 0.4),
                                  [ref(g + "/MaBu/Spot%d" % i, "RectTransform") for i in range(2)])],
                    g + "/MaBu/MaBuTool")
    mop_game = game("TuoBa", [
        spot("Spot0", mop2),
        obj("Puddle", mop1, (220, 220), [
            comp("MaBuCaAnim", slot=ref(g + "/TuoBa/Puddle/Slot", "RectTransform"),
                 display=ref(g + "/TuoBa/Puddle/Water"))],
            [obj("Water", (0, 0), (200, 200), [image(raycast=False, sprite=RES + "/puddle")]),
             obj("Slot", (0, 0), (10, 10))]),
        tool("TuoBa", "拖把", (0.5, 0.7, 0.95),
             [ref(g + "/TuoBa/Spot0", "RectTransform"), ref(g + "/TuoBa/Puddle", "RectTransform")])],
        g + "/TuoBa/TuoBaTool")
    vac_game = game("XiChenQi", [
        spot("Spot0", vac2),
        obj("Sweep", (100, -240), (300, 160), [
            image((1, 1, 1, 0.01), raycast=False),
            comp("SaoBaAnim", saoBaRotateSlot=ref(g + "/XiChenQi/Sweep/RotateSlot", "RectTransform"),
                 boQi=ref(g + "/XiChenQi/Sweep/Dust", "RectTransform"),
                 boQiPos=ref(g + "/XiChenQi/Sweep/DustPos", "RectTransform"),
                 lajiArray=[ref("Canvas/Floor/laJi%d" % i) for i in range(len(LITTER))])],
            [obj("RotateSlot", (0, 0), (10, 10)),
             obj("Dust", (0, 0), (120, 60), [image(raycast=False, sprite=RES + "/dust")]),
             obj("DustPos", (260, 40), (10, 10))]),
        tool("XiChenQi", "吸尘器", (0.6, 0.6, 0.65),
             [ref(g + "/XiChenQi/Spot0", "RectTransform"), ref(g + "/XiChenQi/Sweep", "RectTransform")])],
        g + "/XiChenQi/XiChenQiTool")
    tools = obj("QingJieGongJu", transform=full(),
                comps=[view(), comp("QingJieGongJuGame", maBu=ref(g + "/MaBu", "MaBuGame"),
                                    tuoBa=ref(g + "/TuoBa", "MaBuGame"),
                                    xiChenQi=ref(g + "/XiChenQi", "MaBuGame"))],
                children=[rag_game, mop_game, vac_game])

    b = "Canvas/Games/LanZiZhengLi"
    baskets_at = [(-600, -250), (-300, -330), (0, -250)]
    places_at = [(400, -100), (600, -100), (800, -100)]
    kids = [obj("Tidy%d" % i, (-200 + 200 * i, 200), (160, 110), [image(raycast=False, sprite=BASKET)],
                [label("整齐", (0, -72), (160, 36), 28)]) for i in range(3)]
    kids += [obj("Place%d" % i, p, (170, 120), [image((0.9, 0.9, 0.9, 0.7), raycast=False)],
                 [label("放这里", (0, 0), (170, 40), 26)]) for i, p in enumerate(places_at)]
    for i, p in enumerate(baskets_at):
        kids.append(obj("Basket%d" % i, p, (160, 110), [
            image(sprite=BASKET), comp("CanvasGroup"), comp("DragItem"),
            comp("ItemActionTrigger", distance=70, isShowGuide=False,
                 targetTrans=[ref("%s/Place%d" % (b, i), "RectTransform")]),
            comp("DragItemTrigger1Time", triggerPos=ref("%s/Place%d" % (b, i), "RectTransform"))],
            [label("购物篮", (0, -72), (160, 36), 28)]))
    kids.append(obj("Hint", (-300, -150), (300, 60), [comp("CanvasGroup"),
                                                       comp("ShowWhenUnTouch", targetGO=ref(b + "/Hint/Arrow"))],
                    [obj("Arrow", (0, 0), (300, 60), [image((1, 0.8, 0.2, 0.8), raycast=False)],
                         [label("拖到右边", (0, 0), (300, 50), 30)], active=False)]))
    baskets = obj("LanZiZhengLi", transform=full(), comps=[comp(
        "LanZiZhengLiGame", displays=[ref("%s/Tidy%d" % (b, i)) for i in range(3)],
        dragItems=[ref("%s/Basket%d" % (b, i), "DragItemTrigger1Time") for i in range(3)],
        tiShiArray=[ref(b + "/Hint", "ShowWhenUnTouch")])], children=kids)
    return obj("Games", transform=full(), children=[tools, baskets])


def hub_views():
    zj = "Canvas/zongJieView"
    views = [
        obj("offView", (840, -380), (200, 60), [image((0.9, 0.4, 0.4), raycast=False), view()],
            [label("休息中", (0, 0), (200, 50), 32, color=(1, 1, 1, 1))]),
        # Below the wallet's counters, left of the title.
        obj("renShuView", (-590, 372), (220, 70), [image((1, 1, 1, 0.8), raycast=False), view()],
            [label("顾客", (-50, 0), (100, 50), 30), label("0", (60, 0), (100, 50), 36, name="renShuTxt")]),
        obj("GoldCoinDisplay", (-830, 372), (220, 70), [image((1, 0.9, 0.4, 0.9), raycast=False), view(),
                                                      comp("GoldCoinDisplay", valueTxt=ref(
                                                          "Canvas/GoldCoinDisplay/Value", "Text"))],
            [label("0", (0, 0), (200, 50), 36, name="Value")]),
        obj("tianShuView", (0, 0), (600, 200), [image((1, 1, 1, 0.9), raycast=False), view()],
            [label("第", (-150, 0), (100, 100), 70), label("1", (0, 0), (160, 100), 80, name="tianShuTxt"),
             label("天", (150, 0), (100, 100), 70)]),
        obj("zongJieView", transform=full(), comps=[image((0, 0, 0, 0.5)), view()], children=[
            obj("Panel", (0, 0), (900, 600), [image((1, 0.95, 0.85, 1))], [
                label("今日总结", (0, 220), (600, 90), 60),
                label("顾客", (-200, 100), (300, 70), 44), label("X 0", (150, 100), (300, 70), 44,
                                                              name="zongJieRenShuTxt"),
                label("花费", (-200, 10), (300, 70), 44), label("- 0", (150, 10), (300, 70), 44,
                                                              name="zongJieHuaFeiTxt"),
                label("赚钱", (-200, -80), (300, 70), 44), label("+ 0", (150, -80), (300, 70), 44,
                                                              name="zongJieZhuanQianTxt"),
                button("CloseBtn", "关闭", (0, -220), (220, 90),
                       on_click=[call(zj, "ViewItemDisplay", "Hide")])])]),
    ]
    lv = "Canvas/LvUpCheckView"
    views.append(obj("LvUpCheckView", transform=full(), comps=[
        image((0, 0, 0, 0.5)), view(),
        comp("LvUpCheckView", contentView=ref(lv + "/Content", "ViewItemDisplay"),
             lvUpItemArray=[ref(lv + "/Content/" + k) for k in HUB_KEYS],
             priceTxt=ref(lv + "/Content/Price", "Text"),
             commitBtn=ref(lv + "/Content/CommitBtn", "Button"),
             closeBtn=ref(lv + "/Content/CloseBtn", "Button"))], children=[
        obj("Content", (0, 0), (800, 560), [image((1, 0.95, 0.85, 1)), view()],
            [obj(k, (0, 110), (300, 180), [image(raycast=False, sprite=RES + "/hub/%s_big" % k)],
                 [label(SHELF_NAMES[k], (0, 120), (300, 56), 44)]) for k in HUB_KEYS] +
            [label("钻石", (-80, -40), (160, 60), 40), label("10", (60, -40), (160, 60), 44, name="Price"),
             button("CommitBtn", "升级", (-150, -190), (220, 90), (0.5, 0.85, 0.5)),
             button("CloseBtn", "关闭", (150, -190), (220, 90))])]))
    return views


def hub_fields():
    f = {}
    def b(field, path):
        f[field] = ref(path, "Button")
    f["btnPack"] = ref("Canvas/Pack")
    f["renShuView"] = ref("Canvas/renShuView", "ViewItemDisplay")
    f["renShuTxt"] = ref("Canvas/renShuView/renShuTxt", "Text")
    b("lvUpBtn", "Canvas/Pack/lvUpBtn")
    b("huanZhuangBtn", "Canvas/Pack/DressUpBtn")
    f["shengJiBtnPack"] = ref("Canvas/Pack/shengJiBtnPack")
    b("shengJiPackShowBtn", "Canvas/Pack/shengJiPackShowBtn")
    for k in HUB_KEYS:
        b(FIELD_PREFIX[k] + "LvUpBtn", "Canvas/Pack/shengJiBtnPack/%sLvUpBtn" % FIELD_PREFIX[k])
        f[ARRAY_FIELD[k]] = [ref("Canvas/Floor/%s/%d" % (k, lv)) for lv in range(3)]
    f["qingJieBtnPack"] = ref("Canvas/Pack/qingJieBtnPack")
    for field, _ in CLEANING:
        b(field, "Canvas/Pack/qingJieBtnPack/" + field)
    f["lanZiZhengLiGame"] = ref("Canvas/Games/LanZiZhengLi", "LanZiZhengLiGame")
    f["laJiArray"] = [ref("Canvas/Floor/laJi%d" % i) for i in range(len(LITTER))]
    f["qingJieGongJuGame"] = ref("Canvas/Games/QingJieGongJu", "QingJieGongJuGame")
    f["buHuoBtnPack"] = ref("Canvas/Pack/buHuoBtnPack")
    f["gouMaiBtnPack"] = ref("Canvas/Floor/gouMaiBtnPack")
    for k in HUB_KEYS:
        b(FIELD_PREFIX[k] + "BuHuoBtn", "Canvas/Pack/buHuoBtnPack/%sBuHuoBtn" % FIELD_PREFIX[k])
        b(FIELD_PREFIX[k] + "GouMaiBtn", "Canvas/Floor/gouMaiBtnPack/%sGouMaiBtn" % FIELD_PREFIX[k])
    b("chengZhongBtn", "Canvas/Floor/chengZhongBtn")
    b("fuZhangBtn", "Canvas/Floor/fuZhangBtn")
    f["xiangFaKuangView"] = ref("Canvas/Floor/xiangFaKuangView", "ViewItemDisplay")
    b("yunYingBtn", "Canvas/Pack/yunYingBtn")
    f["offView"] = ref("Canvas/offView", "ViewItemDisplay")
    f["tianShuView"] = ref("Canvas/tianShuView", "ViewItemDisplay")
    f["tianShuTxt"] = ref("Canvas/tianShuView/tianShuTxt", "Text")
    f["zongJieView"] = ref("Canvas/zongJieView", "ViewItemDisplay")
    for t in ("zongJieRenShuTxt", "zongJieHuaFeiTxt", "zongJieZhuanQianTxt"):
        f[t] = ref("Canvas/zongJieView/Panel/" + t, "Text")
    b("kuCunBtn", "Canvas/Pack/kuCunBtn")
    return f


HUB_ROOTS = {"SupermarketGameManager", "Hub"}
HUB_CANVAS_CHILDREN = {"Floor", "Games", "offView", "renShuView", "GoldCoinDisplay", "tianShuView",
                       "zongJieView", "LvUpCheckView", "ProgressBar", "Guide", "ParticleManager"}
HUB_PACK_CHILDREN = {"lvUpBtn", "shengJiPackShowBtn", "kuCunBtn", "yunYingBtn", "qingJieBtnPack", "buHuoBtnPack",
                     "shengJiBtnPack"}


# The map's game buttons, in two rows below the hub's shelves, left of the packs: name, place.
GAME_BUTTONS = {"MelonCakeBtn": (-860, -75), "DressUpBtn": (-660, -75), "FuZhuangDaLouBtn": (-460, -75),
                "StoryBtn": (-260, -75), "MakeoverBtn": (-60, -75), "WardrobeBtn": (-860, -225),
                "FashionShowBtn": (-660, -225), "SalonBtn": (-460, -225), "PuzzleBtn": (-260, -225)}
DARK_TEXT = [0.2, 0.15, 0.1, 1]


def restyle_game_button(b):
    """Places a game button of the map and gives it its drawn tile: the game's icon above, a light
    strip below with the button's label, dark."""
    b["transform"]["fields"]["anchoredPosition"] = list(GAME_BUTTONS[b["name"]])
    for c in b.get("components", []):
        if c.get("type") == "Image":
            c["fields"] = {"color": [1, 1, 1, 1], "sprite": {"resource": RES + "/map/" + b["name"]}}
    for kid in b.get("children", []):
        if kid.get("name") == "Label":
            kid["transform"]["fields"] = {"anchoredPosition": [0, -42], "sizeDelta": [160, 30]}
            for c in kid.get("components", []):
                if c.get("type") == "Text":
                    c["fields"].update(color=DARK_TEXT, fontSize=24)
                if c.get("type") == "MyLocalizationTextItem":
                    en = c["fields"]["englishValue"]
                    c["fields"].pop("englishFontSize", None)
                    if fitting_font(en, 160, 24) < 24:
                        c["fields"]["englishFontSize"] = fitting_font(en, 160, 24)


def update_map(path):
    with open(path, encoding="utf-8") as f:
        scene = json.load(f)
    roots = [r for r in scene["objects"] if r.get("name") not in HUB_ROOTS]
    for r in roots:
        if r.get("name") == "Canvas":
            for c in r.get("components", []):
                if c.get("type") == "Canvas":
                    c.setdefault("fields", {}).update(renderMode=1, worldCamera=ref("Main Camera", "Camera"))
            kids = [c for c in r["children"] if c.get("name") not in HUB_CANVAS_CHILDREN]
            at = next(i for i, c in enumerate(kids) if c.get("name") == "Pack")
            for c in kids:
                if c.get("name") == "Pack":
                    c["children"] = [p for p in c["children"]
                                     if p.get("name") not in HUB_PACK_CHILDREN | {"CandyShelfBtn"}]
                    for p in c["children"]:
                        if p.get("name") in GAME_BUTTONS:
                            restyle_game_button(p)
                    c["children"] += [compact(o) for o in hub_pack_children()]
                if c.get("name") == "Background":
                    c["components"] = [image(raycast=False, sprite=SHOP_FLOOR)]
                if c.get("name") == "Title":
                    # The title stands between the wallet's counters and the sign-in button.
                    c["transform"]["fields"].update(anchoredPosition=[0, 400], sizeDelta=[700, 110])
            tail = [compact(o) for o in [hub_games()] + hub_views() + common_tail()]
            r["children"] = kids[:at] + [compact(hub_floor())] + kids[at:at + 1] + tail + kids[at + 1:]
        if r.get("name") == "Map":
            for c in r.get("components", []):
                if c.get("type") == "MapManager":
                    fields = c["fields"]
                    # The dress-up button (72) belongs to the hub; the candy shelf button (73) is gone.
                    keep = [i for i, b in enumerate(fields["btnArray"]) if b.get("id") not in (72, 73)]
                    fields["btnArray"] = [fields["btnArray"][i] for i in keep]
                    fields["sceneNameArray"] = [fields["sceneNameArray"][i] for i in keep]
    manager = {"name": "SupermarketGameManager", "template": "SupermarketGameManager"}
    hub = {"name": "Hub", "components": [
        comp("SupermarketDisplayCtrl", **hub_fields()),
        comp("MyGameStart", myMessage={"TargetGO": ref("Hub"), "MessageName": "Play",
                                       "ComponentName": "SupermarketDisplayCtrl"})]}
    scene["objects"] = [compact(manager)] + roots + [compact(hub)]
    write(path, scene, whole=False)


# ---- Shelf scenes ----

# The shelf stands on the left and middle; the right side holds the wishes, the basket, the
# customer and the cleaning games, so that nothing a child drags lies under another target.
SLOT_X = [-760, -520, -280, -40]
SHELF_X, SHELF_W = -400, 960
RIGHT_X = [250, 430, 610]
OLD_GOODS = {"ShuCai": ["黄瓜", "青菜", "辣椒", "菜花"]}
NEW_GOODS = {"BingGui": ["披萨", "薯条", "冰淇凌", "牛排"]}
# The second forms of the goods games, each after the wipe of one shelf.
OLD_GOODS2 = {"yinLiao": "yinliao3"}
NEW_GOODS2 = {"TiaoLiao": ["盐", "糖", "胡椒", "蕃茄酱", "芥末酱"]}
SWAP_GOODS = {"RiYongPin": ["牙刷", "毛巾", "杯子", "牙刷", "盆", "牙膏"],
              "ShuiGuo": ["苹果", "香蕉", "梨", "苹果", "桃", "草莓", "葡萄"]}
TIER_Y = [230, 40, -150]
WIPE_SPOTS = [(-640, TIER_Y[0]), (-160, TIER_Y[0])]


# The app's settings corner, with its way back to "Map".
CORNER = {"template": "SettingsCorner"}
MUSIC = {"name": "BGMusic", "components": [comp("BGSoundPlay", BGMusic={"resource": "music/supermarket"})]}


def shelf_scene(key, goods, cleaning, colour):
    names = [goods[i % len(goods)] for i in range(12)]
    # Two slots of the first good, so that one name stands on several slots.
    names[1] = names[0]
    tiers = []
    for t in range(3):
        kids = []
        for s in range(4):
            n = t * 4 + s
            kids.append(good(names[n], "%s_%02d" % (key, n + 1), (SLOT_X[s] - SHELF_X, 0)))
        tiers.append(obj("Tier%d" % (t + 1), (SHELF_X, TIER_Y[t]), (SHELF_W, 150),
                         [image(raycast=False, sprite=RES + "/shelf/" + key)], kids))
    shelf = obj("Shelf", transform=full(), children=tiers)
    locks = obj("Locks", transform=full(), children=[
        obj("Lock%d" % (t + 1), (SHELF_X, TIER_Y[t]), (SHELF_W, 150), [image((0.2, 0.2, 0.2, 0.75))],
            [label("升级解锁", (0, 0), (400, 60), 44, color=(1, 1, 1, 1))]) for t in (1, 2)])
    sg = "Canvas/ShoppingGame"
    shopping = obj("ShoppingGame", (0, 0), (10, 10), [comp(
        "ShoppingGame", shoppingItemParent=ref("Canvas/Shelf", "RectTransform"),
        gouWuLan=ref(sg + "/Basket", "ShoppingBasketCtrl"),
        gouWuLanContent=ref(sg + "/Basket/Content", "RectTransform"),
        requirementDisplayItems=[ref("Canvas/Wishes/WishDisplay%d" % i, "RequirementDisplayItem")
                                 for i in range(4)])],
        [obj("Basket", (450, -230), (320, 200), [image(sprite=RES + "/basket_big"), comp("ShoppingBasketCtrl",
             slot=ref(sg + "/Basket/Content/Slot", "RectTransform"),
             startPos=ref(sg + "/Basket/StartPos", "RectTransform"),
             endPos=ref(sg + "/Basket/EndPos", "RectTransform"))],
             [obj("Content", (0, 0), (300, 180), children=[obj("Slot", (0, 0), (10, 10))]),
              obj("StartPos", (0, 200), (10, 10)), obj("EndPos", (0, 0), (10, 10)),
              label("购物篮", (0, -130), (200, 50), 36)])])
    wishes = obj("Wishes", transform=full(), children=[
        {"name": "WishDisplay%d" % i, "template": RES + "/WishDisplay",
         "transform": rect((230 + 170 * i, 230), (160, 200))} for i in range(4)])
    figure = obj("CustomerFigure", (850, -250), (90, 140),
                 [comp("CustomerDisplayCtrl2", displayParent=ref("Canvas/CustomerFigure/Looks", "RectTransform"))],
                 [customer_looks()])
    rp = "Canvas/Replenishment"
    distinct = list(dict.fromkeys(names))
    restock = obj("Replenishment", transform=full(), comps=[comp(
        "ReplenishmentGame", goodsParent=ref("Canvas/Shelf", "RectTransform"),
        prefab={"resource": RES + "/RestockEntry"}, tablePrefab={"resource": RES + "/RestockPage"},
        tableSlotParent=ref(rp + "/Table/Content", "RectTransform"),
        table=ref(rp + "/Table", "ScrollRectTable"), nextBtn=ref(rp + "/NextBtn", "Button"),
        queHuoGuideList=[ref(rp + "/Markers/" + n, "RectTransform") for n in distinct],
        guangGaoView=ref(rp + "/GuangGao", "ViewItemDisplay"),
        guangGaoCancelBtn=ref(rp + "/GuangGao/Panel/CancelBtn", "Button"),
        guangGaoCommitBtn=ref(rp + "/GuangGao/Panel/CommitBtn", "Button"))], children=[
        obj("Table", (-300, -390), (1000, 260), [image((1, 1, 1, 0.3), raycast=False),
                                                  comp("ScrollRectTable", content=ref(rp + "/Table/Content",
                                                                                      "RectTransform"),
                                                       itemWidth=1000)],
            [obj("Content", (0, 0), (1000, 260))]),
        obj("Markers", transform=full(), children=[
            obj(n, (450 + 60 * (i % 8), 300 - 60 * (i // 8)), (50, 50), [image((0.9, 0.2, 0.2), raycast=False)],
                [label("缺", (0, 0), (50, 50), 30, color=(1, 1, 1, 1))], active=False)
            for i, n in enumerate(distinct)]),
        button("NextBtn", "完成", (800, -420), (220, 100), (0.5, 0.85, 0.5),
               extra=[view(hide_at_start=False, show_at_start=True)]),
        obj("GuangGao", transform=full(), comps=[image((0, 0, 0, 0.5)), view()], children=[
            obj("Panel", (0, 0), (800, 450), [image((1, 0.95, 0.85, 1))], [
                label("金币不够了, 看视频免费补货?", (0, 100), (760, 100), 44),
                button("CommitBtn", "看视频", (-160, -120), (240, 90), (0.5, 0.85, 0.5)),
                button("CancelBtn", "取消", (160, -120), (240, 90))])])])
    children = [background(SHOP_FLOOR), label(SHELF_NAMES[key], (0, 390), (560, 80), 60,
                                                                         name="Title"),
                shelf, locks, wishes, figure, shopping, restock]
    fin = [call("GouWuManager", "GouWuManager", "Finish")]
    cleaner = None
    if key in OLD_GOODS:
        cleaner = old_goods_out("Canvas", OLD_GOODS[key])
    elif key == "ShuiGuo":
        cleaner = fruit_cleaning("Canvas", SWAP_GOODS[key])
    elif key == "RiYongPin":
        cleaner = swap_cleaning("Canvas", SWAP_GOODS[key])
    elif key in NEW_GOODS:
        cleaner = new_goods_in("Canvas", NEW_GOODS[key])
    elif key in OLD_GOODS2:
        # The wipe, then one old drink out.
        game = "Canvas/Wipe/OldGoods2"
        cleaner = wipe("Canvas", WIPE_SPOTS, [call(game, "OldGoodsMoveOutGame2", "Play")],
                       after=[old_goods_out2(game, OLD_GOODS2[key], fin)])
    elif key in NEW_GOODS2:
        # The wipe, then the new goods onto the empty places.
        game = "Canvas/Wipe/NewGoods2"
        cleaner = wipe("Canvas", WIPE_SPOTS, [call(game, "NewGoodsMoveInGame2", "Play")],
                       after=[new_goods_in2(game, NEW_GOODS2[key], fin)])
    elif cleaning:
        cleaner = wipe("Canvas", WIPE_SPOTS, fin)
    if cleaner:
        children.append(cleaner)
    children += [victory()] + common_tail()
    manager = {"name": "GouWuManager", "components": [
        comp("GouWuManager", saveKey=key, qingJieGO=ref("Canvas/" + cleaner["name"]) if cleaning else None,
             shoppingGame=ref("Canvas/ShoppingGame", "ShoppingGame"),
             replenishmentGame=ref("Canvas/Replenishment", "ReplenishmentGame"),
             shoppingDisplayGOs=[ref("Canvas/Wishes"), ref("Canvas/CustomerFigure")],
             replenishmentGOs=[]),
        comp("GoodsLockDisplayCtrl", lv1GOs=[ref("Canvas/Shelf/Tier1")], lv2GOs=[ref("Canvas/Shelf/Tier2")],
             lv3GOs=[ref("Canvas/Shelf/Tier3")], lock2s=[ref("Canvas/Locks/Lock2")],
             lock3s=[ref("Canvas/Locks/Lock3")])]}
    if not cleaning:
        del manager["components"][0]["fields"]["qingJieGO"]
    return {"objects": [manager, camera(), canvas(children), MUSIC, CORNER]}


def station_scene(key, caption):
    st = "Canvas/Station"
    fin = [call(st, "ServiceStation", "Finish")]
    children = [
        background(SHOP_FLOOR),
        label(caption, (0, 390), (560, 80), 60, name="Title"),
        obj("Station", (250, 130), (420, 260), [
            image(sprite=RES + ("/scale" if key == "chengZhongTai" else "/till")),
            comp("ServiceStation", stationKey=key, qingJieGO=ref("Canvas/Wipe"),
                 shoppingGOs=[ref("Canvas/Goods"), ref("Canvas/CustomerFigure")],
                 goodPrefab={"resource": RES + "/ShelfGood"},
                 goodsParent=ref("Canvas/Goods", "RectTransform"),
                 slot=ref(st + "/Plate", "RectTransform"))],
            [obj("Plate", (0, 60), (10, 10)), label("称重台" if key == "chengZhongTai" else "扫码", (0, -160),
                                                    (300, 56), 44)]),
        # The goods are laid out in rows of twelve from its lower-left corner up, clear of the
        # station and the customer.
        obj("Goods", (0, -280), (1800, 450)),
        obj("CustomerFigure", (750, 130), (90, 140),
            [comp("CustomerDisplayCtrl2", displayParent=ref("Canvas/CustomerFigure/Looks", "RectTransform"))],
            [customer_looks()]),
        wipe("Canvas", [(140, 130), (360, 130)], fin),
        victory()] + common_tail()
    return {"objects": [camera(), canvas(children), MUSIC, CORNER]}


def storeroom_scene():
    goods = [obj(n, (-700 + 200 * (i % 8), 250 - 200 * (i // 8)), (120, 120),
                 [image(sprite=goods_picture(n), raycast=False)], [label(n, (0, -80), (180, 36), 26)])
             for i, n in enumerate(["苹果", "香蕉", "yinliao1", "糖果1", "牙刷", "盐", "鼠标", "披萨", "电池",
                                    "白菜", "毛巾", "耳机"])]
    children = [background(RES + "/bg/storeroom"), label("仓库", (0, 390), (560, 80), 60, name="Title"),
                obj("Goods", transform=full(), children=goods),
                button("BackBtn", "返回", (-800, -450), (220, 100),
                       on_click=[call("SceneCtrl", "SceneChangeCtrl", "ToScence", "Map")])] + common_tail()
    return {"objects": [{"name": "SceneCtrl", "components": [comp("SceneChangeCtrl")]}, camera(),
                        canvas(children), MUSIC, CORNER]}


# ---- Writing ----

# Scene objects written one per line; the rest of a file keeps the 1-space layout.
COMPACT = set()


# The objects marked, kept alive so that no later object takes the id of a freed one.
COMPACT_KEPT = []


def compact(o):
    COMPACT.add(id(o))
    COMPACT_KEPT.append(o)
    return o


def emit(v, ind, in_compact=False):
    pad = " " * ind
    if isinstance(v, dict) and "name" in v and (in_compact or id(v) in COMPACT):
        head = {k: x for k, x in v.items() if k != "children"}
        line = json.dumps(head, ensure_ascii=False, separators=(", ", ": "))
        kids = v.get("children")
        if not kids:
            return line
        inner = ",\n".join(pad + " " + emit(c, ind + 1, True) for c in kids)
        return line[:-1] + ', "children": [\n' + inner + "\n" + pad + "]}"
    if isinstance(v, dict):
        if not v:
            return "{}"
        items = ",\n".join(pad + " " + json.dumps(k, ensure_ascii=False) + ": " + emit(x, ind + 1)
                            for k, x in v.items())
        return "{\n" + items + "\n" + pad + "}"
    if isinstance(v, list):
        if not v:
            return "[]"
        items = ",\n".join(pad + " " + emit(x, ind + 1) for x in v)
        return "[\n" + items + "\n" + pad + "]"
    return json.dumps(v, ensure_ascii=False)


def write(path, doc, whole=True):
    if whole:
        for o in doc["objects"]:
            compact(o)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(emit(doc, 0) + "\n")


def main():
    res = os.path.join(ROOT, "resources")
    write(os.path.join(res, "SupermarketGameManager.json"), manager_template())
    write(os.path.join(res, RES, "ParticleManager.json"), particle_manager())
    write(os.path.join(res, RES, "ShelfGood.json"), shelf_good_template())
    write(os.path.join(res, RES, "WishDisplay.json"),
          count_entry_template("WishDisplay", "RequirementDisplayItem", "X1", (160, 200)))
    write(os.path.join(res, RES, "RestockEntry.json"),
          count_entry_template("RestockEntry", "ReplenishmentDisplayItems", "$1", (200, 220)))
    write(os.path.join(res, RES, "RestockPage.json"), restock_page_template())
    write(os.path.join(res, RES, "SwapEntry.json"), swap_entry_template())
    write(os.path.join(res, RES, "RubbedSpot.json"), rubbed_spot_template())
    write(os.path.join(res, RES, "Basket.json"), basket_template())
    write(os.path.join(res, RES, "Mark.json"), mark_template())
    scenes = os.path.join(ROOT, "scenes")
    for key, scene, goods, cleaning, colour in CATEGORIES:
        write(os.path.join(scenes, scene + ".json"), shelf_scene(key, goods, cleaning, colour))
    write(os.path.join(scenes, "称重.json"), station_scene("chengZhongTai", "称重"))
    write(os.path.join(scenes, "收银台.json"), station_scene("shouYinTai", "收银台"))
    write(os.path.join(scenes, "仓库.json"), storeroom_scene())
    update_map(os.path.join(scenes, "Map.json"))


if __name__ == "__main__":
    main()
