-- The stress scene of bench/peers/ours/StressScene.cpp: 2,000 sprites of one 64 x 64 picture
-- that move and turn, bouncing off the edges, and 100 labels changing every frame.
-- STRESS_SECONDS, STRESS_FRAMES (a file for each frame's ms) and STRESS_SPRITE (the PNG) come
-- from the environment; "first-frame" is printed once the first frame was presented.
local SPRITES, LABELS = 2000, 100
local W, H = 450, 800
local seconds = tonumber(os.getenv("STRESS_SECONDS") or "10")
local framesPath = os.getenv("STRESS_FRAMES")
local spritePath = os.getenv("STRESS_SPRITE")
local fontPath = os.getenv("STRESS_FONT") or "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

-- The same pseudo-random sequence as the other versions.
local state = 12345ULL
local function nextf()
    state = (state * 1103515245ULL + 12345ULL) % 4294967296ULL
    return tonumber((state / 256ULL) % 65536ULL) / 65535
end

local function readFile(path)
    local f = assert(io.open(path, "rb"))
    local data = f:read("*a")
    f:close()
    return love.filesystem.newFileData(data, path:match("[^/]+$"))
end

local sprites, labels = {}, {}
local image, font, scale, frame = nil, nil, 1, 0

local function load()
    image = love.graphics.newImage(love.image.newImageData(readFile(spritePath)))
    scale = 64 / image:getWidth()
    font = love.graphics.newFont(readFile(fontPath), 16)
    love.graphics.setFont(font)
    for i = 1, SPRITES do
        sprites[i] = {x = nextf() * W, y = nextf() * H, vx = (nextf() - 0.5) * 200,
                      vy = (nextf() - 0.5) * 200, angle = nextf() * 360,
                      spin = (nextf() - 0.5) * 180}
    end
    for i = 0, LABELS - 1 do labels[i + 1] = "label" end
end

local function update(dt)
    frame = frame + 1
    for _, s in ipairs(sprites) do
        s.x = s.x + s.vx * dt
        s.y = s.y + s.vy * dt
        if s.x < 0 or s.x > W then s.vx = -s.vx end
        if s.y < 0 or s.y > H then s.vy = -s.vy end
        s.angle = s.angle + s.spin * dt
    end
    for i = 0, LABELS - 1 do
        labels[i + 1] = "label " .. i .. ": " .. ((frame * 7 + i * 13) % 100000)
    end
end

local function draw()
    local ox, oy = image:getWidth() / 2, image:getHeight() / 2
    for _, s in ipairs(sprites) do
        love.graphics.draw(image, s.x, s.y, -math.rad(s.angle), scale, scale, ox, oy)
    end
    local colW, rowH = W / 4, H / 25
    for i = 0, LABELS - 1 do
        love.graphics.print(labels[i + 1], (i % 4) * colW, math.floor(i / 4) * rowH + (rowH - 16) / 2)
    end
end

function love.run()
    load()
    love.timer.step()
    local first, startedAt, last, times = true, 0, 0, {}
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 0 end
        end
        local now = love.timer.getTime()
        local dt = love.timer.step()
        if first then dt = 1 / 90 end
        update(math.min(dt, 0.1))
        love.graphics.origin()
        love.graphics.clear(0.08, 0.08, 0.12)
        draw()
        love.graphics.present()
        if first then
            print("first-frame")
            io.stdout:flush()
            first = false
            startedAt = love.timer.getTime()
            last = startedAt
            return
        end
        times[#times + 1] = (now - last) * 1000
        last = now
        if now - startedAt >= seconds then
            if framesPath then
                local f = assert(io.open(framesPath, "w"))
                for _, t in ipairs(times) do f:write(string.format("%.4f\n", t)) end
                f:close()
            end
            print("frames " .. #times)
            return 0
        end
    end
end
