# The stress scene of bench/peers/ours/StressScene.cpp: 2,000 sprites of one 64 x 64 picture
# that move and turn, bouncing off the edges, and 100 labels changing every frame.
# STRESS_SECONDS, STRESS_FRAMES, STRESS_SPRITE and STRESS_FONT come from the environment.
extends Node2D

const SPRITES = 2000
const LABELS = 100
const W = 450.0
const H = 800.0

var movers = []
var labels = []
var state = 12345
var frame = 0
var first = true
var started_at = 0
var last = 0
var seconds = 10.0
var times = PoolRealArray()

func nextf():
	state = (state * 1103515245 + 12345) % 4294967296
	return float((state / 256) % 65536) / 65535.0

func _ready():
	seconds = float(OS.get_environment("STRESS_SECONDS")) if OS.has_environment("STRESS_SECONDS") else 10.0
	var img = Image.new()
	img.load(OS.get_environment("STRESS_SPRITE"))
	var tex = ImageTexture.new()
	tex.create_from_image(img)
	var scale = 64.0 / img.get_width()
	for i in range(SPRITES):
		var s = Sprite.new()
		s.texture = tex
		s.scale = Vector2(scale, scale)
		var m = {"node": s, "x": nextf() * W, "y": nextf() * H, "vx": (nextf() - 0.5) * 200,
				"vy": (nextf() - 0.5) * 200, "angle": nextf() * 360, "spin": (nextf() - 0.5) * 180}
		s.position = Vector2(m.x, m.y)
		add_child(s)
		movers.append(m)
	var data = DynamicFontData.new()
	data.font_path = OS.get_environment("STRESS_FONT") if OS.has_environment("STRESS_FONT") else "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
	var font = DynamicFont.new()
	font.font_data = data
	font.size = 16
	var layer = CanvasLayer.new()
	add_child(layer)
	for i in range(LABELS):
		var l = Label.new()
		l.add_font_override("font", font)
		l.rect_position = Vector2((i % 4) * W / 4, int(i / 4) * H / 25 + (H / 25 - 16) / 2)
		l.text = "label"
		layer.add_child(l)
		labels.append(l)
	VisualServer.connect("frame_post_draw", self, "_on_drawn")

func _on_drawn():
	if first:
		print("first-frame")
		first = false
		started_at = OS.get_ticks_usec()
		last = started_at

func _process(delta):
	var now = OS.get_ticks_usec()
	if not first:
		times.append((now - last) / 1000.0)
		last = now
		if now - started_at >= seconds * 1000000.0:
			var path = OS.get_environment("STRESS_FRAMES")
			if path != "":
				var f = File.new()
				f.open(path, File.WRITE)
				for t in times:
					f.store_line(str(t))
				f.close()
			print("frames %d" % times.size())
			get_tree().quit()
			return
	frame += 1
	var dt = min(delta, 0.1)
	for m in movers:
		m.x += m.vx * dt
		m.y += m.vy * dt
		if m.x < 0 or m.x > W:
			m.vx = -m.vx
		if m.y < 0 or m.y > H:
			m.vy = -m.vy
		m.angle += m.spin * dt
		m.node.position = Vector2(m.x, m.y)
		m.node.rotation_degrees = -m.angle
	for i in range(LABELS):
		labels[i].text = "label %d: %d" % [i, (frame * 7 + i * 13) % 100000]
