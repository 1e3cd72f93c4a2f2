FishMain = {}
